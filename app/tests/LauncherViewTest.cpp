// The launcher replicant as an object: its archive, its re-creation from
// one, and what it does with messages.

#include "LauncherView.h"

#include <Message.h>
#include <OS.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kSignature = "application/x-vnd.Tilva-Dravell";

// The fields after the view's own, in order, for a folder and for none.
TEST(LauncherViewTest, ArchiveAddsTheSignatureClassAndFolder)
{
	struct Case {
		const char* folder;
		const char* stored;
	} cases[] = { { "/boot/apps/Dravell", "/boot/apps/Dravell" }, { NULL, "" } };
	for (const Case& test : cases) {
		SCOPED_TRACE(test.stored);
		BPath folder;
		if (test.folder != NULL)
			folder.SetTo(test.folder);
		BMessage archive;
		{
			testing::internal::CaptureStdout();
			LauncherView view(folder);
			EXPECT_EQ(view.Archive(&archive, true), B_OK);
		}
		EXPECT_EQ(testing::internal::GetCapturedStdout(),
			"[LauncherView::~LauncherView] Destructed.\n");
		EXPECT_STREQ(archive.GetString("add_on", ""), kSignature);
		int32 classes = 0;
		archive.GetInfo("class", NULL, &classes);
		ASSERT_GE(classes, 1);
		EXPECT_STREQ(archive.GetString("class", classes - 1, ""), "LauncherView");
		EXPECT_STREQ(archive.GetString("DravellPath", "missing"), test.stored);
		EXPECT_TRUE(archive.HasRect("_frame")) << "the view's own fields come first";
	}
}

// The re-created view: 16x16, named "Launcher", following nothing, drawing
// and pulsed, on its background colour, with the folder of its archive; an
// archive of another class makes nothing.
TEST(LauncherViewTest, InstantiateRebuildsTheViewFromItsArchive)
{
	BMessage archive;
	{
		testing::internal::CaptureStdout();
		LauncherView original(BPath("/somewhere/Dravell"));
		original.Archive(&archive, true);
		testing::internal::GetCapturedStdout();
	}
	testing::internal::CaptureStdout();
	std::unique_ptr<BArchivable> object(LauncherView::Instantiate(&archive));
	LauncherView* view = dynamic_cast<LauncherView*>(object.get());
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->Frame(), BRect(0, 0, 15, 15));
	EXPECT_STREQ(view->Name(), "Launcher");
	EXPECT_EQ(view->ResizingMode(), 0u);
	EXPECT_EQ(view->Flags(), 0x30000000u);
	EXPECT_EQ(view->ViewColor(), make_color(40, 80, 80, 0));
	EXPECT_STREQ(view->appFolder.String(), "/somewhere/Dravell");
	EXPECT_EQ(view->menu, nullptr);
	object.reset();
	testing::internal::GetCapturedStdout();

	BMessage other;
	other.AddString("class", "SomethingElse");
	EXPECT_EQ(LauncherView::Instantiate(&other), nullptr);

	BMessage withoutFolder;
	withoutFolder.AddString("class", "LauncherView");
	testing::internal::CaptureStdout();
	object.reset(LauncherView::Instantiate(&withoutFolder));
	ASSERT_NE(object, nullptr);
	EXPECT_STREQ(static_cast<LauncherView*>(object.get())->appFolder.String(), "");
	object.reset();
	testing::internal::GetCapturedStdout();
}

// A 'PLAY' message whose pointer is not an item of the launcher's own menu
// is never followed: nothing is applied.
TEST(LauncherViewTest, PlayWithAForeignPointerAppliesNothing)
{
	testing::internal::CaptureStdout();
	{
		LauncherView view(BPath("/nowhere"));
		BMessage play('PLAY');
		play.AddPointer("ThemeItem", (const void*)0x1234);
		view.MessageReceived(&play);
		BMessage bare('PLAY');
		view.MessageReceived(&bare);
		EXPECT_EQ(find_thread("Load Theme"), B_NAME_NOT_FOUND);
	}
	testing::internal::GetCapturedStdout();
}

}	// namespace
