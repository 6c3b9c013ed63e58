// A class that only a loaded class library holds: the test program does not
// link it, so the archive's "add_on" signature is the only way to it.
#include <Handler.h>
#include <Message.h>

#include <cerrno>

class SampleReplicant : public BHandler {
public:
	SampleReplicant(BMessage* archive);

	static BArchivable* Instantiate(BMessage* archive);
	status_t Archive(BMessage* into, bool deep) const override;

private:
	BString fLabel;
};

SampleReplicant::SampleReplicant(BMessage* archive)
	:
	BHandler(archive),
	fLabel(archive->GetString("label", ""))
{
}

BArchivable*
SampleReplicant::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "SampleReplicant"))
		return NULL;
	// An archive without its label is not one of ours.
	if (!archive->HasString("label")) {
		errno = B_BAD_DATA;
		return NULL;
	}
	return new SampleReplicant(archive);
}

status_t
SampleReplicant::Archive(BMessage* into, bool deep) const
{
	status_t status = BHandler::Archive(into, deep);
	if (status == B_OK)
		status = into->AddString("label", fLabel);
	return status;
}
