// Unflatten of a 64 KiB message beside a plain copy of the same bytes, in
// the same run: the ratio says what reading the fields costs over moving
// the bytes.

#include <Message.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const size_t kTargetSize = 64 * 1024;

// Fields of the kinds the system sends and stores: archives of views with
// names, frames and flags, paths, offsets, colours, flags and small icons.
BMessage
RealisticMessage()
{
	BMessage message('THME');
	std::vector<uint8> icon(16 * 16);
	for (size_t i = 0; i < icon.size(); i++)
		icon[i] = (uint8)(i * 7);
	for (int32 i = 0; message.FlattenedSize() < (ssize_t)kTargetSize; i++) {
		std::string n = std::to_string(i);
		BMessage view(B_ARCHIVED_OBJECT);
		view.AddString("class", "BView");
		view.AddString("_name", ("item " + n).c_str());
		view.AddRect("_frame", BRect(0, 0, 15 + i, 15));
		view.AddInt32("_resize_mode", 0);
		view.AddInt32("_flags", 0x30000000);
		message.AddMessage("views", &view);
		message.AddString("be:bgndimginfopath",
			("/boot/apps/Dravell/Themes/Theme" + n + "/Settings/Background0.jpg").c_str());
		message.AddPoint("be:bgndimginfooffset", BPoint(i, -i));
		message.AddInt32("be:bgndimginfoworkspaces", 1 << (i % 32));
		message.AddInt32("be:bgndimginfomode", i % 4);
		message.AddBool("be:bgndimginfoerasetext", i % 2 == 0);
		message.AddColor("colors", make_color(i, 2 * i, 3 * i));
		message.AddInt64("times", 1000000LL * i);
		message.AddDouble("weights", i / 7.0);
		if (i % 8 == 0)
			message.AddData(("icon " + n).c_str(), 'MICN', icon.data(), icon.size());
	}
	return message;
}

// The best of several rounds, in nanoseconds per operation.
template<typename Operation>
double
Measure(int iterations, Operation operation)
{
	double best = 1e300;
	for (int round = 0; round < 7; round++) {
		auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < iterations; i++)
			operation();
		std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
		best = std::min(best, elapsed.count() / iterations);
	}
	return best;
}

}	// namespace

int
main()
{
	BMessage source = RealisticMessage();
	std::vector<char> flat(source.FlattenedSize());
	if (source.Flatten(flat.data(), flat.size()) != B_OK) {
		fprintf(stderr, "flatten failed\n");
		return 1;
	}
	int32 elements = 0;
	char* name;
	type_code type;
	int32 count;
	for (int32 i = 0; source.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++)
		elements += count;

	std::vector<char> copy(flat.size());
	volatile char sink = 0;
	double copyTime = Measure(2000, [&] {
		memcpy(copy.data(), flat.data(), flat.size());
		sink = sink + copy[copy.size() / 2];
	});
	BMessage message;
	status_t status = B_OK;
	double unflattenTime = Measure(200, [&] {
		status |= message.Unflatten(flat.data(), flat.size());
	});
	if (status != B_OK || !message.HasSameData(source, false)) {
		fprintf(stderr, "unflatten failed\n");
		return 1;
	}

	printf("message: %zu bytes, %d fields, %d elements\n", flat.size(),
		source.CountNames(B_ANY_TYPE), elements);
	printf("Unflatten: %10.0f ns\n", unflattenTime);
	printf("memcpy:    %10.0f ns\n", copyTime);
	printf("ratio Unflatten / memcpy: %.1f\n", unflattenTime / copyTime);
	return 0;
}
