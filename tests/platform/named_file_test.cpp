// Files written at a name the user gives, for every kind of thing the name
// can be: a regular file replaced with its permissions kept, links and
// chains of links followed so that they stay, a link to a missing file
// making its target, pipes and devices written as they are, and what cannot
// be written refused without harm; and the messages that name the file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/files/named_file.h"
#include "support/pipe_reader.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

mode_t KindOf(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

mode_t PermissionsOf(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Every name in dir, and below it, that is not one of names.
std::vector<std::string> OtherNames(const fs::path& dir, const std::vector<std::string>& names) {
  std::vector<std::string> others;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (std::find(names.begin(), names.end(), name) == names.end()) others.push_back(name);
  }
  return others;
}

// Whether text is expected, said without printing a long text.
::testing::AssertionResult Holds(const std::string& text, const std::string& expected) {
  if (text == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text.size() << " bytes, not the " << expected.size() << " expected"
                                       << (text.size() < 80 ? ": \"" + text + "\"" : std::string());
}

// The text written: more than a pipe holds, so that a write into a pipe
// must wait for its reader.
const std::string kText = [] {
  std::string text;
  for (int n = 0; n < 20000; ++n) text += "PANE COMUNE,gr.,100,275," + std::to_string(n) + "\r\n";
  return text;
}();

class NamedFile : public ::testing::Test {
 protected:
  void TearDown() override {
    reader.reset();
    fs::remove_all(dir);
  }
  // A named pipe at name, with a reader waiting on it for expected bytes.
  fs::path Fifo(const std::string& name, std::size_t expected = kText.size(), bool goAway = false) {
    const fs::path path = dir / name;
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    reader = std::make_unique<PipeReader>(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), expected, goAway);
    return path;
  }
  // The file a chain of links should reach, under a folder of its own.
  fs::path Target(const std::string& text, mode_t mode) {
    fs::create_directories(dir / "vero");
    const fs::path target = dir / "vero" / "alimenti.csv";
    std::ofstream(target, std::ios::binary) << text;
    chmod(target.c_str(), mode);
    return target;
  }

  fs::path dir = MakeTempDir("mevra-named");
  std::unique_ptr<PipeReader> reader;
  int writeEnd = -1, socketFd = -1;
};

TEST_F(NamedFile, EachKindOfPathIsWrittenAsCpWouldAndNoneIsReplacedByAFile) {
  struct Case {
    std::string what;
    NamedWrite how;
    std::function<fs::path()> make;  // makes the thing; gives the name to write at
    int error;
    std::function<void()> expect;  // what must hold once written
  };
  const Case cases[] = {
      {"a regular file", NamedWrite::kReplace,
       [&] {
         std::ofstream(dir / "a.csv") << "old text that is longer than nothing";
         chmod((dir / "a.csv").c_str(), 0640);
         return dir / "a.csv";
       },
       0,
       [&] {
         EXPECT_TRUE(Holds(FileText(dir / "a.csv"), kText));
         EXPECT_EQ(PermissionsOf(dir / "a.csv"), 0640u);
         EXPECT_EQ(OtherNames(dir, {"a.csv"}), std::vector<std::string>{}) << "no temporary is left";
       }},
      {"a name where nothing is", NamedWrite::kReplace, [&] { return dir / "nuovo.csv"; }, 0,
       [&] { EXPECT_TRUE(Holds(FileText(dir / "nuovo.csv"), kText)); }},
      {"a link", NamedWrite::kReplace,
       [&] {
         Target("old", 0600);
         fs::create_symlink("vero/alimenti.csv", dir / "link.csv");
         return dir / "link.csv";
       },
       0,
       [&] {
         EXPECT_EQ(KindOf(dir / "link.csv"), S_IFLNK) << "the link stays";
         std::error_code error;
         EXPECT_EQ(fs::read_symlink(dir / "link.csv", error), "vero/alimenti.csv");
         EXPECT_TRUE(Holds(FileText(dir / "vero" / "alimenti.csv"), kText));
         EXPECT_EQ(PermissionsOf(dir / "vero" / "alimenti.csv"), 0600u);
         EXPECT_EQ(OtherNames(dir, {"link.csv", "vero", "vero/alimenti.csv"}), std::vector<std::string>{});
       }},
      {"a chain of links across folders", NamedWrite::kReplace,
       [&] {
         const fs::path target = Target("old", 0644);
         fs::create_directories(dir / "mezzo");
         fs::create_symlink(target, dir / "mezzo" / "secondo");
         fs::create_symlink("mezzo/secondo", dir / "primo");
         return dir / "primo";
       },
       0,
       [&] {
         EXPECT_EQ(KindOf(dir / "primo"), S_IFLNK);
         EXPECT_EQ(KindOf(dir / "mezzo" / "secondo"), S_IFLNK);
         EXPECT_TRUE(Holds(FileText(dir / "vero" / "alimenti.csv"), kText));
         EXPECT_EQ(OtherNames(dir, {"primo", "mezzo", "mezzo/secondo", "vero", "vero/alimenti.csv"}),
                   std::vector<std::string>{});
       }},
      {"a link to a missing file", NamedWrite::kReplace,
       [&] {
         fs::create_directories(dir / "vero");
         fs::create_symlink("vero/nuovo.csv", dir / "link.csv");
         return dir / "link.csv";
       },
       0,
       [&] {
         EXPECT_EQ(KindOf(dir / "link.csv"), S_IFLNK);
         EXPECT_TRUE(Holds(FileText(dir / "vero" / "nuovo.csv"), kText));
       }},
      {"a named pipe", NamedWrite::kReplace, [&] { return Fifo("tubo"); }, 0,
       [&] {
         EXPECT_TRUE(Holds(reader->Received(), kText));
         EXPECT_EQ(KindOf(dir / "tubo"), S_IFIFO);
       }},
      // The write fails; the program is not ended by SIGPIPE.
      {"a named pipe whose reader goes away", NamedWrite::kReplace, [&] { return Fifo("tubo", 1000, true); }, EPIPE,
       [&] { EXPECT_GE(reader->Received().size(), 1000u); }},
      {"a link to a named pipe", NamedWrite::kReplace,
       [&] {
         Fifo("tubo");
         fs::create_symlink("tubo", dir / "link");
         return dir / "link";
       },
       0,
       [&] {
         EXPECT_TRUE(Holds(reader->Received(), kText));
         EXPECT_EQ(KindOf(dir / "link"), S_IFLNK);
       }},
      {"a descriptor's name, as /proc/self/fd/N", NamedWrite::kReplace,
       [&] {
         int ends[2];
         EXPECT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
         fcntl(ends[1], F_SETFL, 0);
         writeEnd = ends[1];
         reader = std::make_unique<PipeReader>(ends[0], kText.size());
         return fs::path("/proc/self/fd/" + std::to_string(ends[1]));
       },
       0,
       [&] {
         EXPECT_TRUE(Holds(reader->Received(), kText));
         close(writeEnd);
       }},
      {"the descriptor's name of a file since removed", NamedWrite::kReplace,
       [&] {
         writeEnd = open((dir / "tolto.csv").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         EXPECT_EQ(write(writeEnd, "old text", 8), 8);
         fs::remove(dir / "tolto.csv");
         return fs::path("/proc/self/fd/" + std::to_string(writeEnd));
       },
       0,
       [&] {
         std::string text(kText.size() + 1, '\0');
         text.resize(static_cast<std::size_t>(std::max<ssize_t>(pread(writeEnd, text.data(), text.size(), 0), 0)));
         EXPECT_TRUE(Holds(text, kText));
         EXPECT_EQ(OtherNames(dir, {}), std::vector<std::string>{}) << "nothing is made under the link's text";
         close(writeEnd);
       }},
      {"a link to /dev/null", NamedWrite::kReplace,
       [&] {
         fs::create_symlink("/dev/null", dir / "nulla");
         return dir / "nulla";
       },
       0,
       [&] {
         EXPECT_EQ(KindOf(dir / "nulla"), S_IFLNK);
         EXPECT_EQ(KindOf("/dev/null"), S_IFCHR);
         EXPECT_EQ(OtherNames(dir, {"nulla"}), std::vector<std::string>{});
       }},
      {"a link to /dev/full", NamedWrite::kReplace,
       [&] {
         fs::create_symlink("/dev/full", dir / "pieno");
         return dir / "pieno";
       },
       ENOSPC,
       [&] {
         EXPECT_EQ(KindOf(dir / "pieno"), S_IFLNK);
         EXPECT_EQ(KindOf("/dev/full"), S_IFCHR);
       }},
      {"a socket", NamedWrite::kReplace,
       [&] {
         const fs::path path = dir / "presa";
         socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
         EXPECT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         return path;
       },
       ENXIO,
       [&] {
         EXPECT_EQ(KindOf(dir / "presa"), S_IFSOCK);
         close(socketFd);
       }},
      {"a folder", NamedWrite::kReplace,
       [&] {
         fs::create_directory(dir / "cartella");
         return dir / "cartella";
       },
       EISDIR, [&] { EXPECT_EQ(OtherNames(dir, {"cartella"}), std::vector<std::string>{}); }},
      {"a loop of links", NamedWrite::kReplace,
       [&] {
         fs::create_symlink("due", dir / "uno");
         fs::create_symlink("uno", dir / "due");
         return dir / "uno";
       },
       ELOOP,
       [&] {
         EXPECT_EQ(KindOf(dir / "uno"), S_IFLNK);
         EXPECT_EQ(OtherNames(dir, {"uno", "due"}), std::vector<std::string>{});
       }},
      {"a regular file appended to", NamedWrite::kAppend,
       [&] {
         std::ofstream(dir / "STAMPA.PRN") << "old\n";
         return dir / "STAMPA.PRN";
       },
       0, [&] { EXPECT_TRUE(Holds(FileText(dir / "STAMPA.PRN"), "old\n" + kText)); }},
      {"a link appended to", NamedWrite::kAppend,
       [&] {
         Target("old\n", 0600);
         fs::create_symlink("vero/alimenti.csv", dir / "link.prn");
         return dir / "link.prn";
       },
       0,
       [&] {
         EXPECT_EQ(KindOf(dir / "link.prn"), S_IFLNK);
         EXPECT_TRUE(Holds(FileText(dir / "vero" / "alimenti.csv"), "old\n" + kText));
       }},
      {"a link to a missing file appended to", NamedWrite::kAppend,
       [&] {
         fs::create_directories(dir / "vero");
         fs::create_symlink("vero/nuovo.prn", dir / "link.prn");
         return dir / "link.prn";
       },
       0, [&] { EXPECT_TRUE(Holds(FileText(dir / "vero" / "nuovo.prn"), kText)); }},
      {"a named pipe appended to", NamedWrite::kAppend, [&] { return Fifo("tubo"); }, 0,
       [&] {
         EXPECT_TRUE(Holds(reader->Received(), kText));
         EXPECT_EQ(KindOf(dir / "tubo"), S_IFIFO);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = c.make();
    EXPECT_EQ(WriteNamedFile(path, kText, c.how), c.error) << std::strerror(c.error);
    c.expect();
    reader.reset();
    fs::remove_all(dir);
    fs::create_directory(dir);
  }
}

TEST_F(NamedFile, ADeviceNodeMadeHereIsWrittenAsItIsNeverReplaced) {
  const fs::path node = dir / "nulla";
  // The node of the null device: what is written there goes nowhere.
  if (mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "a device node cannot be made here (" << std::strerror(errno)
                 << "): making one needs root; the link to /dev/null above covers writing to a device";
  }
  for (const NamedWrite how : {NamedWrite::kReplace, NamedWrite::kAppend}) {
    EXPECT_EQ(WriteNamedFile(node, kText, how), 0);
    EXPECT_EQ(KindOf(node), S_IFCHR);
    EXPECT_EQ(OtherNames(dir, {"nulla"}), std::vector<std::string>{});
  }
}

TEST(NamedFileMessages, NameTheFileAsTheUserGaveItAndStandardOutputSaysWhy) {
  std::ostringstream written;
  WriteCommandOutput("-", "a,b\r\n", written);
  EXPECT_EQ(written.str(), "a,b\r\n");
  const struct {
    std::string name;
    std::string message;
  } failures[] = {
      {"-", "Impossibile scrivere sull'uscita standard (errore di lettura o scrittura del disco)"},
      {"/nonexist/dir/x.csv", "Impossibile scrivere il file: /nonexist/dir/x.csv (file o cartella inesistente)"},
      {"/dev/full", "Disco pieno: /dev/full"},
  };
  for (const auto& f : failures) {
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    try {
      WriteCommandOutput(f.name, "a,b\r\n", broken);
      ADD_FAILURE() << "no error for " << f.name;
    } catch (const FatalError& error) {
      EXPECT_EQ(cp437::ToUtf8(error.what()), f.message);
    }
  }
}

}  // namespace
