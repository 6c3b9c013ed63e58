#ifndef KIT_ENVELOPE_H
#define KIT_ENVELOPE_H

#include <SupportDefs.h>

// A message from one application to another travels through the desktop
// server's relay (its "message" field) inside an envelope that carries what
// the receiving app kit needs to deliver it and answer it. The relay's
// "target" is the port (looper token) in the receiving process; the relay
// adds the sending team, which the server takes from its connection.
//
// Field          Type     Meaning
// handler        int32    handler token in the target looper (-1: preferred)
// flags          uint32   kEnvelopeSourceWaiting, kEnvelopeIsReply
// reply_team     int32    where answers go: team,
// reply_port     int32      port (-1: the sending team's application)
// reply_token    int32      and handler token
// serial         int64    pairs an answer with the message it answers
// previous       message  for an answer: the message it answers
// message        message  the message itself
//
// kDeliveryFailed goes back to a waiting sender's reply port when the
// target port or handler does not exist: "status" [int32] says why.

namespace kit {
namespace envelope {

enum : uint32 {
	kEnvelope = 'akEN',
	kDeliveryFailed = 'akDF'
};

enum : uint32 {
	kEnvelopeSourceWaiting = 0x1,
	kEnvelopeIsReply = 0x2
};

inline constexpr const char* kFieldHandler = "handler";
inline constexpr const char* kFieldFlags = "flags";
inline constexpr const char* kFieldReplyTeam = "reply_team";
inline constexpr const char* kFieldReplyPort = "reply_port";
inline constexpr const char* kFieldReplyToken = "reply_token";
inline constexpr const char* kFieldSerial = "serial";
inline constexpr const char* kFieldPrevious = "previous";
inline constexpr const char* kFieldMessage = "message";
inline constexpr const char* kFieldStatus = "status";

}	// namespace envelope
}	// namespace kit

#endif
