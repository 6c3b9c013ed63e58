#ifndef DESKBAR_SESSION_H
#define DESKBAR_SESSION_H

#include <gtest/gtest.h>

#include <Bitmap.h>
#include <OS.h>

#include "DesktopServerProcess.h"
#include "TempBootRoot.h"

#include <memory>
#include <string>

// A headless desktop on a temporary boot root with the real Deskbar
// (bin/Deskbar, recorded as the program of its signature) running, and the
// test program ReplicantHost installed at kHostFolder with its class
// library beside it and its application hint recorded, as installing a
// program that offers replicants does.
class DeskbarSession : public ::testing::Test {
protected:
	static constexpr const char* kHostFolder = "/boot/apps/ReplicantHost";
	static constexpr const char* kHostLibrary = "/boot/apps/ReplicantHost/libReplicantHost.so";

	void SetUp() override;
	void TearDown() override;
	// Called once the desktop runs, before the Deskbar starts.
	virtual void BeforeDeskbarStarts() {}

	// Starts the Deskbar and waits until it answers; ends it (quit request).
	void StartDeskbar();
	void StopDeskbar();
	team_id DeskbarTeam() const;

	// Copies ReplicantHost, and its library when asked, into `folder` and
	// records it as the program of `signature`.
	void InstallProgram(const std::string& folder, const char* signature, bool withLibrary);

	// Waits until every window has drawn what it was asked to, then takes
	// the screen's picture; the pixel as 0xRRGGBB.
	std::unique_ptr<BBitmap> Screenshot();
	static uint32 PixelAt(const BBitmap& screen, BPoint point);
	static uint32 Rgb(rgb_color color);
	void Click(BPoint where);

	// Lines of the Deskbar's standard error that contain `text`.
	int CountLogLines(const std::string& text) const;

	TempBootRoot fRoot;
	DesktopServerProcess fServer;
};

#endif
