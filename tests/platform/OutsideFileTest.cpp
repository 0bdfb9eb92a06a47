#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/OutsideFile.h"
#include "support/ScratchTest.h"

using OutsideFileTest = ScratchTest;
namespace fs = std::filesystem;

TEST_F(OutsideFileTest, ReadsARegularFileWhole) {
  WriteFile("shared.replay", "lumivane-replay 1\n");
  std::string text;
  std::string error;
  ASSERT_TRUE(platform::ReadOutsideFile("shared.replay", 100, text, error)) << error;
  EXPECT_EQ(text, "lumivane-replay 1\n");
  WriteFile("empty.replay", "");
  ASSERT_TRUE(platform::ReadOutsideFile("empty.replay", 100, text, error)) << error;
  EXPECT_EQ(text, "");
}

// A pipe with no writer, an endless device, a folder and a file past the limit
// are each refused at once with the reason, before anything is read.
TEST_F(OutsideFileTest, RefusesWhatIsNotARegularFileOfAtMostTheLimit) {
  ASSERT_EQ(mkfifo("pipe.replay", 0600), 0);
  fs::create_symlink("/dev/zero", "zero.replay");
  fs::create_directory("folder.replay");
  WriteFile("long.replay", std::string(101, 'x'));
  {
    std::ofstream("sparse.replay");
  }
  fs::resize_file("sparse.replay", std::uintmax_t{1} << 40);  // a terabyte that takes no room
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"pipe.replay", "not a regular file"},
      {"zero.replay", "not a regular file"},
      {"folder.replay", "is a folder, not a file"},
      {"long.replay", "too large (101 bytes; at most 100 are read)"},
      {"sparse.replay", "too large (1099511627776 bytes; at most 100 are read)"},
      {"missing.replay", "cannot open: No such file or directory"},
      // A regular file whose read fails (EIO) at its first byte.
      {"/proc/self/mem", "read failed: Input/output error"},
  };
  for (const auto& c : cases) {
    std::string text = "left over";
    std::string error;
    EXPECT_FALSE(platform::ReadOutsideFile(c.path, 100, text, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_TRUE(text.empty()) << c.path;
  }
}
