/*
 * Checks BFile's open modes, its reads, writes and sizes, and the node data that it shares with
 * BEntry through BStatable. Each test works in its own temporary boot root and compares what the
 * kit reports with the file's content on the host. One test runs a real program from that root,
 * because the host may refuse to open a running executable for writing, and the kit then opens it
 * for reading.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Entry.h>
#include <File.h>

#include "StorageTestSupport.h"
#include "TempBootRoot.h"

namespace {

// The mask can only be read by setting it, so it is zero for a moment and then put back. It
// belongs to the whole process: a file created by another thread in between would get its mode
// unmasked.
mode_t
CurrentUmask()
{
	mode_t mask = umask(0);
	umask(mask);
	return mask;
}

}	// namespace

TEST(BFileTest, OpenModesCreateEraseAndAppend)
{
	TempBootRoot root;
	root.WriteFile("/boot/file", "0123456789");
	// The cases run in order on the same "/boot/file", each starting from what the one before
	// left: "ab" overwrites the first two digits, erasing leaves just "ab", and appending makes it
	// "abab".
	struct Case {
		const char* path;
		uint32 mode;
		status_t status;
		const char* content;	// after writing "ab", when opened
	} cases[] = {
		{"/boot/absent", B_READ_ONLY, B_ENTRY_NOT_FOUND, NULL},
		{"/boot/absent", B_WRITE_ONLY, B_ENTRY_NOT_FOUND, NULL},
		{"/boot/new", B_WRITE_ONLY | B_CREATE_FILE, B_OK, "ab"},
		{"/boot/file", B_READ_WRITE | B_FAIL_IF_EXISTS, B_FILE_EXISTS, NULL},
		{"/boot/file", B_READ_WRITE, B_OK, "ab23456789"},
		{"/boot/file", B_READ_WRITE | B_ERASE_FILE, B_OK, "ab"},
		{"/boot/file", B_WRITE_ONLY | B_OPEN_AT_END, B_OK, "abab"},
		{"/boot", B_READ_ONLY, B_IS_A_DIRECTORY, NULL},
	};
	for (const Case& c : cases) {
		BFile file(c.path, c.mode);
		ASSERT_EQ(file.InitCheck(), c.status) << c.path << " " << c.mode;
		if (c.content == NULL)
			continue;
		EXPECT_EQ(file.Write("ab", 2), 2);
		EXPECT_EQ(root.ReadFile(c.path), c.content) << c.path << " " << c.mode;
	}

	struct stat st;
	ASSERT_EQ(stat(root.HostPath("/boot/new").c_str(), &st), 0);
	// New files ask for 0666 and the umask takes its bits away: 022 gives 0644.
	EXPECT_EQ(st.st_mode & 0777, 0666 & ~CurrentUmask());
}

TEST(BFileTest, ReadsWritesSeeksAndSizes)
{
	TempBootRoot root;
	BFile file("/boot/data", B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_TRUE(file.IsWritable());
	EXPECT_EQ(file.Write("hello world", 11), 11);
	EXPECT_EQ(file.Position(), 11);
	EXPECT_EQ(file.WriteAt(6, "there", 5), 5);
	// WriteAt and ReadAt take their own offset and leave the position alone, so it still stands
	// after the first 11 bytes.
	EXPECT_EQ(file.Position(), 11);
	// Five back from the end of 11 bytes is 6, where "there" begins; the read of 16 bytes then
	// stops after 5.
	EXPECT_EQ(file.Seek(-5, SEEK_END), 6);
	char buffer[16] = {};
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5);
	EXPECT_STREQ(buffer, "there");
	EXPECT_EQ(file.ReadAt(0, buffer, 5), 5);
	EXPECT_EQ(std::string(buffer, 5), "hello");

	off_t size;
	ASSERT_EQ(file.SetSize(4), B_OK);
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 4);
	// The first four bytes of "hello there".
	EXPECT_EQ(root.ReadFile("/boot/data"), "hell");

	BFile reader("/boot/data", B_READ_ONLY);
	EXPECT_FALSE(reader.IsWritable());
	EXPECT_EQ(reader.Write("x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(reader.SetSize(0), B_NOT_ALLOWED);
	BFile writer("/boot/data", B_WRITE_ONLY);
	EXPECT_EQ(writer.Read(buffer, 1), B_NOT_ALLOWED);
	EXPECT_EQ(root.ReadFile("/boot/data"), "hell");
}

TEST(BFileTest, ARunningExecutableOpensForReadingAndCanBeReplaced)
{
	TempBootRoot root;
	std::string program = root.HostPath("/boot/apps/helper");
	InstallHelper(program);
	std::string started = root.HostPath("/boot/started");
	pid_t pid = StartProgram({program, "wait", started});
	// The program must be running before the file is opened, or the host would have no reason to
	// refuse; the file at `started` is the sign to go on.
	while (access(started.c_str(), F_OK) != 0)
		usleep(1000);

	// Whether this host refuses to open a running program for writing.
	int fd = open(program.c_str(), O_RDWR);
	// ETXTBSY is the host's answer to opening a running program for writing. The checks below
	// follow whichever way this host behaves.
	bool refused = fd < 0 && errno == ETXTBSY;
	if (fd >= 0)
		close(fd);

	BFile file("/boot/apps/helper", B_READ_WRITE);
	EXPECT_EQ(file.InitCheck(), B_OK);
	EXPECT_TRUE(file.IsReadable());
	// Marks a file that opened for reading only because its program runs; when the host allows
	// writing, it is an ordinary writable file.
	EXPECT_EQ(file.IsReplaceable(), refused);
	EXPECT_EQ(file.IsWritable(), !refused);
	if (refused) {
		EXPECT_EQ(file.Write("x", 1), B_NOT_ALLOWED);
		// Emptying it must not quietly turn into reading it.
		EXPECT_NE(BFile("/boot/apps/helper", B_READ_WRITE | B_ERASE_FILE).InitCheck(), B_OK);
	}
	char magic[4];
	EXPECT_EQ(file.ReadAt(0, magic, 4), 4);
	// An ELF file begins with the byte 0x7f and then these three letters, so the comparison starts
	// at the second byte.
	EXPECT_EQ(std::string(magic + 1, 3), "ELF");
	StopProgram(pid);
}

TEST(BStatableTest, EntriesAndNodesTellTheSameNode)
{
	TempBootRoot root;
	root.WriteFile("/boot/home/file", "12345");
	BEntry entry("/boot/home/file");
	BFile file(&entry, B_READ_ONLY);
	ASSERT_EQ(file.InitCheck(), B_OK);

	node_ref fromEntry, fromNode;
	ASSERT_EQ(entry.GetNodeRef(&fromEntry), B_OK);
	ASSERT_EQ(file.GetNodeRef(&fromNode), B_OK);
	EXPECT_EQ(fromEntry, fromNode);
	off_t size;
	ASSERT_EQ(entry.GetSize(&size), B_OK);
	EXPECT_EQ(size, 5);
	EXPECT_TRUE(entry.IsFile());
	EXPECT_FALSE(entry.IsDirectory());

	// Goes through the base class for both objects. Their modes differ, 0640 and 0604, and so do
	// the times, 1000416 and 1000388, so the second round cannot pass on what the first one set.
	// The file being open read-only does not stand in the way.
	for (BStatable* statable : {(BStatable*)&entry, (BStatable*)&file}) {
		mode_t wanted = statable == &entry ? 0640 : 0604;
		ASSERT_EQ(statable->SetPermissions(wanted), B_OK);
		mode_t permissions;
		ASSERT_EQ(statable->GetPermissions(&permissions), B_OK);
		EXPECT_EQ(permissions, wanted);
		ASSERT_EQ(statable->SetModificationTime(1000000 + wanted), B_OK);
		time_t mtime;
		ASSERT_EQ(statable->GetModificationTime(&mtime), B_OK);
		EXPECT_EQ(mtime, 1000000 + wanted);
	}
	EXPECT_EQ(BEntry().GetSize(&size), B_NO_INIT);
}
