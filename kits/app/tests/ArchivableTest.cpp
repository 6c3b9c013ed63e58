/*
 * Checks that archived objects come back from their class names, and that unusable archives and
 * libraries give an error instead. The classes come from three places: Counter from the test
 * program, BHandler and BLooper from the platform library, and SampleReplicant from a library
 * lying beside an installed executable. For the last, the archive's "add_on" signature leads
 * through the application hint to the executable and so to the library next to it. The object
 * functions report failure as NULL or false with the reason in errno, while the image functions
 * return their status directly.
 */
#include <Archivable.h>
#include <Entry.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MimeType.h>
#include <image.h>

#include "TempBootRoot.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

namespace sample {

// A class of the test program itself (exported by it).
class Counter : public BArchivable {
public:
	Counter(int32 count) : fCount(count) {}
	// An archive without "count" gives a counter of 0 rather than a failure.
	Counter(BMessage* archive) : BArchivable(archive), fCount(archive->GetInt32("count", 0)) {}

	// Found by class name at run time, so the tests compare its address with what
	// find_instantiation_func() returns. It gives NULL for an archive of another class; otherwise
	// the caller owns the new object.
	static BArchivable* Instantiate(BMessage* archive)
	{
		if (!validate_instantiation(archive, "sample::Counter"))
			return NULL;
		return new Counter(archive);
	}

	status_t Archive(BMessage* into, bool deep) const override
	{
		// The base goes first, as it writes the "class" field; the count is added only if that
		// worked, so the first error is the one returned.
		status_t status = BArchivable::Archive(into, deep);
		if (status == B_OK)
			status = into->AddInt32("count", fCount);
		return status;
	}

	int32 Count() const { return fCount; }

private:
	int32 fCount;
};

}	// namespace sample

namespace {

const char* kSampleSignature = "application/x-vnd.Dravell-ArchiveSample";

// Uses EXPECT throughout because a fatal ASSERT needs a function returning void. After a failure
// it still returns the message, and the calling test goes on with it.
BMessage
RoundTrip(const BMessage& message)
{
	ssize_t size = message.FlattenedSize();
	std::vector<char> buffer(size);
	EXPECT_EQ(B_OK, message.Flatten(buffer.data(), size));
	BMessage copy;
	EXPECT_EQ(B_OK, copy.Unflatten(buffer.data(), size));
	return copy;
}

// An installed program: an executable with its class library beside it,
// and the signature's application hint pointing at the executable.
class InstalledProgram : public ::testing::Test {
protected:
	void SetUp() override
	{
		namespace fs = std::filesystem;
		fRoot.WriteFile("/boot/apps/Sample/Sample", "an executable stands here\n");
		// copy_file() creates no directories, so the executable beside it has to be written first.
		fs::copy_file(SAMPLE_CLASS_LIBRARY, fRoot.HostPath("/boot/apps/Sample/libSample.so"));
		Install(kSampleSignature, "/boot/apps/Sample/Sample");
	}

	// A failed ASSERT leaves only this function; the SetUp() or test that called it carries on.
	void Install(const char* signature, const char* executable)
	{
		entry_ref ref;
		ASSERT_EQ(B_OK, get_ref_for_path(executable, &ref));
		ASSERT_EQ(B_OK, BMimeType(signature).SetAppHint(&ref));
	}

	// Builds the archive by hand, so it can name classes and signatures that do not exist. A NULL
	// signature leaves "add_on" out altogether. The label is needed for success: SampleReplicant
	// refuses an archive without one.
	BMessage Archive(const char* className, const char* signature)
	{
		BMessage archive(B_ARCHIVED_OBJECT);
		archive.AddString("class", className);
		if (signature != NULL)
			archive.AddString("add_on", signature);
		archive.AddString("label", "from the library");
		return archive;
	}

	TempBootRoot fRoot;
};

}	// namespace

TEST(ArchivableTest, ArchiveNamesTheMostDerivedClass)
{
	BMessage archive;
	ASSERT_EQ(B_OK, sample::Counter(7).Archive(&archive, true));
	EXPECT_STREQ("sample::Counter", archive.GetString("class", ""));

	BHandler handler("named");
	BMessage handlerArchive;
	ASSERT_EQ(B_OK, handler.Archive(&handlerArchive, true));
	EXPECT_STREQ("BHandler", handlerArchive.GetString("class", ""));
	EXPECT_STREQ("named", handlerArchive.GetString("_name", ""));
}

TEST(ArchivableTest, RoundTripsThroughAFlattenedArchive)
{
	BMessage archive;
	ASSERT_EQ(B_OK, sample::Counter(7).Archive(&archive, true));
	BMessage stored = RoundTrip(archive);
	// Starts at 0 so that B_BAD_IMAGE_ID below proves the call wrote it: the class was already in
	// the process and no library was loaded.
	image_id image = 0;
	BArchivable* object = instantiate_object(&stored, &image);
	auto* counter = dynamic_cast<sample::Counter*>(object);
	ASSERT_NE(nullptr, counter);
	EXPECT_EQ(7, counter->Count());
	EXPECT_EQ(B_BAD_IMAGE_ID, image);
	delete object;

	// A class of the platform library, with its base's fields.
	BLooper* looper = new BLooper("archived", 15);
	BMessage looperArchive;
	ASSERT_EQ(B_OK, looper->Archive(&looperArchive, true));
	// A looper is ended with Quit(), which also deletes it; a delete here would be wrong. The
	// archive taken before stays usable.
	looper->Quit();
	BMessage storedLooper = RoundTrip(looperArchive);
	auto* copy = dynamic_cast<BLooper*>(instantiate_object(&storedLooper));
	ASSERT_NE(nullptr, copy);
	EXPECT_STREQ("archived", copy->Name());
	copy->Quit();
}

TEST(ArchivableTest, ValidateInstantiationRefusals)
{
	BMessage none;
	BMessage wrongType;
	wrongType.AddInt32("class", 3);
	BMessage other;
	other.AddString("class", "Other");
	BMessage listed;
	// Two names in one field, derived class first: validation accepts either of them.
	listed.AddString("class", "Derived");
	listed.AddString("class", "Base");

	struct Case {
		const char* name;
		BMessage* archive;
		const char* className;
		bool accepted;
		int error;
	} cases[] = {
		{"no archive", NULL, "Base", false, B_BAD_VALUE},
		{"no class name", &listed, NULL, false, B_BAD_VALUE},
		{"no class field", &none, "Base", false, B_BAD_VALUE},
		{"class of another type", &wrongType, "Base", false, B_BAD_VALUE},
		{"another class", &other, "Base", false, B_MISMATCHED_VALUES},
		{"case matters", &other, "other", false, B_MISMATCHED_VALUES},
		{"first class", &listed, "Derived", true, 0},
		{"a later class", &listed, "Base", true, 0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// Cleared for each case, so an error left by the previous one cannot pass for this one's.
		errno = 0;
		EXPECT_EQ(test.accepted, validate_instantiation(test.archive, test.className));
		if (!test.accepted) {
			EXPECT_EQ(test.error, errno);
		}
	}
}

TEST(ArchivableTest, ClassNamesFromArchivesAreCheckedBeforeLookUp)
{
	// The error tells where a name was stopped. "sample:Counter" is malformed and gives
	// B_BAD_VALUE; "sample::NoSuchClass" is well formed, gets as far as the look-up and gives
	// B_MISSING_SYMBOL.
	struct Case {
		const char* className;
		int error;
	} cases[] = {
		{NULL, B_BAD_VALUE},
		{"", B_BAD_VALUE},
		{"1Counter", B_BAD_VALUE},
		{"sample::", B_BAD_VALUE},
		{"::Counter", B_BAD_VALUE},
		{"sample:Counter", B_BAD_VALUE},
		{"Counter<int>", B_BAD_VALUE},
		{"two words", B_BAD_VALUE},
		{"NoSuchClass", B_MISSING_SYMBOL},
		{"sample::NoSuchClass", B_MISSING_SYMBOL},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.className != NULL ? test.className : "NULL");
		errno = 0;
		EXPECT_EQ(NULL, find_instantiation_func(test.className));
		EXPECT_EQ(test.error, errno);
	}
	EXPECT_EQ(&sample::Counter::Instantiate, find_instantiation_func("sample::Counter"));
	EXPECT_EQ(&BHandler::Instantiate, find_instantiation_func("BHandler"));
}

TEST_F(InstalledProgram, ClassComesFromTheLibraryBesideTheExecutable)
{
	BMessage archive = RoundTrip(Archive("SampleReplicant", kSampleSignature));
	// Not in this process until the library is loaded.
	EXPECT_EQ(NULL, find_instantiation_func("SampleReplicant"));

	image_id image = B_BAD_IMAGE_ID;
	BArchivable* object = instantiate_object(&archive, &image);
	ASSERT_NE(nullptr, object);
	EXPECT_GE(image, 0);
	BMessage again;
	ASSERT_EQ(B_OK, object->Archive(&again, true));
	EXPECT_STREQ("SampleReplicant", again.GetString("class", ""));
	EXPECT_STREQ("from the library", again.GetString("label", ""));
	// Must come before the unload, because the object's destructor is code in that library.
	delete object;
	EXPECT_EQ(B_OK, unload_add_on(image));
	// The first unload gave the id up, so the same id is now refused.
	EXPECT_EQ(B_BAD_IMAGE_ID, unload_add_on(image));

	// With the signature, the look-up alone loads the library too.
	EXPECT_NE(nullptr, find_instantiation_func("SampleReplicant", kSampleSignature));
}

TEST_F(InstalledProgram, UnusableArchivesAndLibrariesGiveNoObject)
{
	fRoot.WriteFile("/boot/apps/NoLibrary/NoLibrary", "an executable\n");
	Install("application/x-vnd.Dravell-NoLibrary", "/boot/apps/NoLibrary/NoLibrary");
	fRoot.WriteFile("/boot/apps/Broken/Broken", "an executable\n");
	// Has the ELF magic but no usable header, so the library is present yet cannot be loaded.
	fRoot.WriteFile("/boot/apps/Broken/libBroken.so", "\177ELF but nothing after it");
	Install("application/x-vnd.Dravell-Broken", "/boot/apps/Broken/Broken");

	BMessage noClass(B_ARCHIVED_OBJECT);
	noClass.AddString("add_on", kSampleSignature);
	BMessage numberClass(B_ARCHIVED_OBJECT);
	numberClass.AddInt32("class", 1);
	// Made without Archive(), which would add the label whose absence is tested here.
	BMessage unlabelled(B_ARCHIVED_OBJECT);
	unlabelled.AddString("class", "SampleReplicant");
	unlabelled.AddString("add_on", kSampleSignature);

	struct Case {
		const char* name;
		BMessage archive;
		int error;
	} cases[] = {
		{"no class", noClass, B_BAD_VALUE},
		{"class not a string", numberClass, B_BAD_VALUE},
		{"class name not a name", Archive("rm -rf", kSampleSignature), B_BAD_VALUE},
		{"no add-on", Archive("SampleReplicant", NULL), B_MISSING_SYMBOL},
		{"signature not installed", Archive("SampleReplicant", "application/x-vnd.Nobody"),
			B_LAUNCH_FAILED_APP_NOT_FOUND},
		{"no library", Archive("SampleReplicant", "application/x-vnd.Dravell-NoLibrary"),
			B_MISSING_LIBRARY},
		{"corrupt library", Archive("SampleReplicant", "application/x-vnd.Dravell-Broken"),
			B_MISSING_LIBRARY},
		{"class not in the library", Archive("Elsewhere", kSampleSignature), B_MISSING_SYMBOL},
		{"refused by the class", unlabelled, B_BAD_DATA},
	};
	for (Case& test : cases) {
		SCOPED_TRACE(test.name);
		errno = 0;
		// Each failure must overwrite this 0, even "refused by the class", where the library was
		// found and the class itself said no.
		image_id image = 0;
		EXPECT_EQ(NULL, instantiate_object(&test.archive, &image));
		EXPECT_EQ(test.error, errno);
		EXPECT_EQ(B_BAD_IMAGE_ID, image);
	}
	errno = 0;
	EXPECT_EQ(NULL, instantiate_object(NULL));
	EXPECT_EQ(B_BAD_VALUE, errno);
}

TEST(AddOnTest, LoadsLibrariesAndRefusesEverythingElse)
{
	TempBootRoot root;
	root.WriteFile("/boot/text", "plain text\n");
	// The four magic bytes are enough to get past the B_NOT_AN_EXECUTABLE that plain text
	// receives; loading then fails with B_MISSING_LIBRARY.
	root.WriteFile("/boot/truncated.so", "\177ELF");
	std::filesystem::copy_file(SAMPLE_CLASS_LIBRARY, root.HostPath("/boot/libSample.so"));

	struct Case {
		const char* path;
		status_t expected;
	} refused[] = {
		{NULL, B_BAD_VALUE},
		{"/boot/missing.so", B_ENTRY_NOT_FOUND},
		{"/boot/text", B_NOT_AN_EXECUTABLE},
		{"/boot/truncated.so", B_MISSING_LIBRARY},
		// The host's loader refuses position-independent executables.
		{"/proc/self/exe", B_MISSING_LIBRARY},
	};
	for (const Case& test : refused) {
		SCOPED_TRACE(test.path != NULL ? test.path : "NULL");
		EXPECT_EQ(test.expected, load_add_on(test.path));
	}

	image_id image = load_add_on("/boot/libSample.so");
	ASSERT_GE(image, 0);
	void* symbol = NULL;
	// Symbols are looked up by their mangled C++ names.
	EXPECT_EQ(B_OK, get_image_symbol(image, "_ZN15SampleReplicant11InstantiateEP8BMessage",
		B_SYMBOL_TYPE_TEXT, &symbol));
	EXPECT_NE(nullptr, symbol);
	EXPECT_EQ(B_MISSING_SYMBOL, get_image_symbol(image, "no_such_symbol", B_SYMBOL_TYPE_ANY,
		&symbol));
	EXPECT_EQ(B_OK, unload_add_on(image));
	// The same missing name gave B_MISSING_SYMBOL while the library was loaded; now the image id
	// is what fails.
	EXPECT_EQ(B_BAD_IMAGE_ID, get_image_symbol(image, "no_such_symbol", B_SYMBOL_TYPE_ANY,
		&symbol));
}
