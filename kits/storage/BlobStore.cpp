/*
 * Stores byte strings in files named after their SHA-256 digest, so equal contents share one file
 * and a digest is enough to find them again. PutBlob computes the digest and writes the file if
 * needed; GetBlob reads it back and checks both size and digest. BlobStoreLock is separate:
 * neither function takes it, and callers hold it while they change an index.
 */
#include <BlobStore.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>

#include <BootRoot.h>
#include <Status.h>
#include <WriteAll.h>

namespace kit {

namespace {

const char kStorePath[] = "/boot/var/attribute-store";

// A digest that starts with the byte 0x3f lands in the subfolder "3f", in a file named by all 64
// hex digits.
std::string
BlobPath(const BlobDigest& digest)
{
	std::string hex = digest.Hex();
	// Two levels keep folders small when many values overflow.
	return BlobStoreFolder() + "/" + hex.substr(0, 2) + "/" + hex;
}

}	// namespace


bool
BlobDigest::operator==(const BlobDigest& other) const
{
	return memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
}

std::string
BlobDigest::Hex() const
{
	static const char kDigits[] = "0123456789abcdef";
	std::string hex;
	hex.reserve(2 * sizeof(bytes));
	for (uint8 byte : bytes) {
		hex += kDigits[byte >> 4];
		hex += kDigits[byte & 0xf];
	}
	return hex;
}

BlobDigest
DigestOf(const void* data, size_t size)
{
	struct sha256_ctx context;
	sha256_init(&context);
	sha256_update(&context, size, (const uint8_t*)data);
	BlobDigest digest;
	sha256_digest(&context, sizeof(digest.bytes), digest.bytes);
	return digest;
}

std::string
BlobStoreFolder()
{
	return HostPath(kStorePath);
}

status_t
PutBlob(const void* data, size_t size, BlobDigest* digest)
{
	*digest = DigestOf(data, size);
	std::string path = BlobPath(*digest);
	struct stat st;
	// The name is the digest of the contents, so a regular file of the right size is taken to be
	// this blob and is not written again.
	if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (uint64)st.st_size == size)
		return B_OK;

	std::string folder = path.substr(0, path.rfind('/'));
	status_t status = create_directory(folder.c_str(), 0777);
	if (status != B_OK)
		return status;

	// Written under a temporary name and renamed, so that a blob under its
	// final name is always whole.
	std::string temporary = folder + "/.incoming-XXXXXX";
	// mkstemp replaces the X's in place, so `temporary` then holds the real name. Being in the
	// target folder keeps the rename within one file system.
	int fd = mkstemp(temporary.data());
	if (fd < 0)
		return StatusFromErrno(errno);
	status = WriteAll(fd, data, size);
	// The data must reach the disk before the rename, or a crash could leave the final name on an
	// incomplete file.
	if (status == B_OK && fdatasync(fd) != 0)
		status = StatusFromErrno(errno);
	if (status == B_OK && fchmod(fd, 0444) != 0)
		status = StatusFromErrno(errno);
	// The descriptor is closed whatever happened before, but an earlier error takes precedence
	// over one from close.
	if (close(fd) != 0 && status == B_OK)
		status = StatusFromErrno(errno);
	if (status == B_OK && rename(temporary.c_str(), path.c_str()) != 0)
		status = StatusFromErrno(errno);
	if (status != B_OK)
		unlink(temporary.c_str());
	return status;
}

status_t
GetBlob(const BlobDigest& digest, uint64 size, std::vector<uint8>* data)
{
	int fd = open(BlobPath(digest).c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return StatusFromErrno(errno);
	struct stat st;
	status_t status = B_OK;
	if (fstat(fd, &st) != 0)
		status = StatusFromErrno(errno);
	else if (!S_ISREG(st.st_mode) || (uint64)st.st_size != size)
		status = B_BAD_DATA;

	if (status == B_OK) {
		data->resize((size_t)size);
		size_t done = 0;
		while (done < size) {
			ssize_t count = pread(fd, data->data() + done, (size_t)size - done, (off_t)done);
			if (count < 0 && errno == EINTR)
				continue;
			// A count of zero means the file ended before the size fstat reported.
			if (count <= 0) {
				status = count < 0 ? StatusFromErrno(errno) : B_BAD_DATA;
				break;
			}
			done += (size_t)count;
		}
	}
	close(fd);
	// Catches contents that changed while the size stayed the same.
	if (status == B_OK && !(DigestOf(data->data(), data->size()) == digest))
		status = B_BAD_DATA;
	if (status != B_OK)
		data->clear();
	return status;
}


// Waits until the exclusive lock is free and holds it for the object's lifetime. Each object opens
// the file itself, and flock ties the lock to that opening, so a second BlobStoreLock in the same
// thread would wait forever. Do not call DropFromIndex while holding one.
BlobStoreLock::BlobStoreLock()
	:
	fFd(-1),
	fStatus(B_NO_INIT)
{
	std::string folder = BlobStoreFolder();
	fStatus = create_directory(folder.c_str(), 0777);
	if (fStatus != B_OK)
		return;
	fFd = open((folder + "/.index-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
	if (fFd < 0) {
		fStatus = StatusFromErrno(errno);
		return;
	}
	while (flock(fFd, LOCK_EX) != 0) {
		if (errno != EINTR) {
			fStatus = StatusFromErrno(errno);
			return;
		}
	}
	fStatus = B_OK;
}

BlobStoreLock::~BlobStoreLock()
{
	// Closing the descriptor also releases the lock.
	if (fFd >= 0)
		close(fFd);
}

}	// namespace kit
