/*
 * Runs the setup steps in a fixed order and gathers their problems into one result. The theme
 * types come first, because recording a program's hint can install types that would then be passed
 * over without their icons. A failed step does not stop those after it.
 */
#include "SystemSetup.h"

#include "DesktopSetup.h"
#include "MimeSetup.h"
#include "ProgramFolder.h"
#include "SystemLayout.h"
#include "SystemPrograms.h"

#include <Status.h>

namespace session {

namespace {

void
Append(std::vector<std::string>* problems, const std::vector<std::string>& more)
{
	problems->insert(problems->end(), more.begin(), more.end());
}

}	// namespace

SetupResult
SetUpSystem(const BuildTree& build)
{
	SetupResult result;
	Append(&result.problems, InstallThemeTypes(build.icons));
	const struct {
		const std::string& built;
		const char* installed;
		const char* signature;
		bool required;
	} programs[] = {
		{ build.tracker, kTrackerPath, kTrackerSignature, true },
		{ build.deskbar, kDeskbarPath, kDeskbarSignature, false },
		{ build.linkLog, kLinkLogPath, kLinkLogSignature, true },
	};
	for (const auto& program : programs) {
		status_t status = InstallSystemProgram(program.built, program.installed,
			program.signature);
		// A program absent from the build is a problem only when required: Tracker and the link
		// log are reported, the Deskbar is not. Other errors count for all three.
		if (status != B_OK && (program.required || status != B_ENTRY_NOT_FOUND)) {
			result.problems.push_back(std::string("cannot install ") + program.installed
				+ " from " + program.built + " (" + kit::StatusText(status) + ")");
		}
	}
	Append(&result.problems, InstallWebPageApp());
	Append(&result.problems, InstallProgramFolder(build.programFolder));
	Append(&result.problems, InstallDesktopFolder(SampleBackground(build.programFolder),
		&result.newDesktop));
	Append(&result.problems, InstallBootScript());
	return result;
}

}	// namespace session
