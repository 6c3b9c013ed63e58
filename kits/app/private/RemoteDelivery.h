#ifndef KIT_REMOTE_DELIVERY_H
#define KIT_REMOTE_DELIVERY_H

#include <Message.h>

namespace kit {

// Sends an envelope (see Envelope.h) to a port of another team through the
// desktop server: B_OK once the server has handed it to that team's
// connection, B_BAD_PORT_ID when that team is not there (or there is no
// server), B_TIMED_OUT. One way, only the local status is known.
status_t SendEnvelope(team_id team, int32 port, const BMessage& envelope, bigtime_t timeout,
	bool oneWay);

// Makes messages that other teams send to this one reach their loopers and
// reply slots. Done once; the first remote send does it too.
void StartRemoteDelivery();

}	// namespace kit

#endif
