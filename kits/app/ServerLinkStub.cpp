// Stands in for the desktop server's client link until the server branch
// with kits/app/ServerLink.cpp is merged (CMake builds this file only while
// that one is missing; delete it then). It behaves as a link to a server
// that is not running, so applications run on their own.
#include <ServerLink.h>

#include <Message.h>

namespace kit {

struct ServerLink::Connection {
};

ServerLink::ServerLink()
	:
	fNextSerial(1)
{
}

ServerLink&
ServerLink::Default()
{
	static ServerLink* sLink = new ServerLink;
	return *sLink;
}

status_t
ServerLink::Connect()
{
	return B_NO_INIT;
}

bool
ServerLink::IsConnected()
{
	return false;
}

status_t
ServerLink::Request(const BMessage&, BMessage*, bigtime_t)
{
	return B_NO_INIT;
}

status_t
ServerLink::Send(const BMessage&)
{
	return B_NO_INIT;
}

void
ServerLink::SetHandler(uint32, Handler)
{
}

void
ServerLink::Disconnect()
{
}

bool
ServerLink::IsReaderThread()
{
	return false;
}

}	// namespace kit
