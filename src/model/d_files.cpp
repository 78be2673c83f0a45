#include "model/d_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "model/qb_error.h"

namespace qb {

namespace {

constexpr const char* kTempEnd = ".tmp~";

std::string Why() {
  return std::strerror(errno);
}

int SystemOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

ssize_t SystemWrite(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

int SystemLink(const char* from, const char* to) {
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

// Opens a file for reading only when it is a regular file: a FIFO or a device would block or
// never end. Never blocks in open() itself.
int OpenRegular(const std::string& path, struct stat& info) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw IoError("Cannot open file " + path + ": " + Why());
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw IoError("Cannot open file " + path + ": not a regular file");
  }
  return fd;
}

[[noreturn]] void TooLarge(const std::string& path, std::size_t limit) {
  throw IoError("Cannot read file " + path + ": larger than " + std::to_string(limit) +
                " bytes, damaged");
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the symbolic links of `path` lead; the path itself when it is not a link or does not
// exist yet.
std::string FollowLinks(std::string path) {
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (hops == 40) {
      errno = ELOOP;
      throw IoError("Cannot write " + path + ": " + Why());
    }
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) throw IoError("Cannot write " + path + ": " + Why());
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = FileCalls().Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name no other save uses at the same time: the program's id (so that leftovers of dead
// programs can be told apart) and a count within the program.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> count{0};
  return target + "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + kTempEnd;
}

// Whether a failure to make or name an unnamed file says only that this system cannot (an old
// kernel or file system, no /proc): then a named file is written instead. A full disk or a broken
// device fails the named file alike and is told at once.
bool UnnamedUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT ||
         error == EPERM || error == EXDEV;
}

// The temporary file's text on disk under a name of its own. An unnamed file (O_TMPFILE) is
// written first and named only once complete, so a program killed while writing leaves nothing
// behind; where the file system (or a missing /proc) does not allow it, a named file is written.
// The data is flushed to disk before the file is named: otherwise a crash soon after the rename
// may find the name on disk with none of its contents.
bool WriteTemporary(const std::string& folder, const std::string& temp, std::string_view contents,
                    const struct stat* keep, bool unnamed) {
  const mode_t mode = keep != nullptr ? (keep->st_mode & 07777) : 0666;
  const TFileCalls& calls = FileCalls();
  const int fd = unnamed ? calls.Open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                         : calls.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    return unnamed && UnnamedUnsupported(errno) &&
           WriteTemporary(folder, temp, contents, keep, false);
  }
  // The mode given to open() is cut by the umask; a replaced file keeps its own.
  bool ok = keep == nullptr || ::fchmod(fd, mode) == 0;
  ok = ok && WriteAll(fd, contents) && calls.Fsync(fd) == 0;
  bool named = !unnamed;
  if (ok && unnamed) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    named = calls.Link(self.c_str(), temp.c_str()) == 0;
    if (!named) {
      const int failure = errno;
      calls.Close(fd);
      if (UnnamedUnsupported(failure)) return WriteTemporary(folder, temp, contents, keep, false);
      errno = failure;
      return false;
    }
  }
  const int failure = ok ? 0 : errno;  // the first failure is the one to tell
  ok = (calls.Close(fd) == 0) && ok;
  if (!ok) {
    const int why = failure != 0 ? failure : errno;
    if (named) calls.Remove(temp.c_str());
    errno = why;
  }
  return ok;
}

}  // namespace

TFileCalls RealFileCalls() {
  return TFileCalls{&SystemOpen, &SystemWrite, &::fsync, &::close,
                    &SystemLink, &::rename,    &::unlink};
}

TFileCalls& FileCalls() {
  static TFileCalls calls = RealFileCalls();
  return calls;
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  struct stat info {};
  const int fd = OpenRegular(path, info);
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    ::close(fd);
    TooLarge(path, limit);
  }
  // The size is a first guess only (the file may grow while it is read): one byte more lets
  // the read that finds the end need no more room, and shows a file grown past the limit.
  std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
  std::size_t got = 0;
  bool bad = false;
  for (;;) {
    if (got == text.size()) {
      if (got > limit) break;
      text.resize(std::min(2 * text.size() + 4096, limit + 1));
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    bad = n < 0;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  const std::string why = bad ? Why() : "";
  ::close(fd);
  if (bad) throw IoError("Cannot read file " + path + ": " + why);
  if (got > limit) TooLarge(path, limit);
  text.resize(got);
  return text;
}

std::string ReadFileHead(const std::string& path, int lines, std::size_t limit) {
  struct stat info {};
  const int fd = OpenRegular(path, info);
  std::string text;
  char block[1024];
  long ends = 0;
  bool bad = false;
  // Whole blocks until enough line feeds were seen; a header is rarely more than one block.
  while (ends < lines && text.size() <= limit) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    bad = n < 0;
    if (n <= 0) break;
    text.append(block, static_cast<std::size_t>(n));
    for (const char* p = block; ends < lines;) {
      p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(block + n - p)));
      if (p == nullptr) break;
      ++ends;
      ++p;
    }
  }
  const std::string why = bad ? Why() : "";
  ::close(fd);
  if (bad) throw IoError("Cannot read file " + path + ": " + why);
  if (ends < lines && text.size() > limit) TooLarge(path, limit);
  return text;
}

void ReplaceFile(const std::string& path, std::string_view contents) {
  const std::string target = FollowLinks(path);
  const std::string folder = FolderOf(target);
  const std::string temp = TemporaryName(target);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  errno = 0;
  if (!WriteTemporary(folder, temp, contents, exists ? &old : nullptr, true)) {
    throw IoError("Cannot write " + path + ": " + Why());
  }
  const TFileCalls& calls = FileCalls();
  if (calls.Rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = Why();
    calls.Remove(temp.c_str());
    throw IoError("Cannot write " + path + ": " + why);
  }
  // The rename is durable only once the folder that holds the name is on disk. From here on the
  // new contents are in place: a failure is still told, as the save may not survive a crash.
  const int dir = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) throw IoError("Cannot flush the folder of " + path + ": " + Why());
  const bool flushed = calls.Fsync(dir) == 0 || errno == EINVAL;
  const std::string why = flushed ? "" : Why();
  const bool closed = calls.Close(dir) == 0;
  if (!flushed || !closed) {
    throw IoError("Cannot flush the folder of " + path + ": " + (flushed ? Why() : why));
  }
}

void RemoveFile(const std::string& path) {
  if (FileCalls().Remove(path.c_str()) != 0 && errno != ENOENT) {
    throw IoError("Cannot remove " + path + ": " + Why());
  }
}

int RemoveLeftoverTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const std::size_t endSize = std::strlen(kTempEnd);
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    // Earlier versions wrote through fixed names.
    bool leftover = name == "quimbo.sav-";
    if (!leftover && name.size() > endSize &&
        name.compare(name.size() - endSize, endSize, kTempEnd) == 0) {
      // "<file>.<program id>-<count>.tmp~", or "<file>.tmp~" of an earlier version.
      const std::string stem = name.substr(0, name.size() - endSize);
      const std::size_t dot = stem.rfind('.');
      const std::size_t dash = stem.rfind('-');
      leftover = true;
      if (dot != std::string::npos && dash != std::string::npos && dash > dot + 1) {
        const std::string id = stem.substr(dot + 1, dash - dot - 1);
        if (id.find_first_not_of("0123456789") == std::string::npos && id.size() < 10) {
          const pid_t pid = static_cast<pid_t>(std::stol(id));
          // A program still running may be about to rename it.
          leftover = ::kill(pid, 0) != 0 && errno == ESRCH;
        }
      }
    }
    if (leftover && std::remove((prefix + name).c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

namespace {
// The folder locks this program holds, by the lock file's identity, with the thread that holds
// each: a thread that takes a lock it already holds gets it again at once.
struct THeldLock {
  dev_t Device;
  ino_t Inode;
  pid_t Program;  // a child made by fork() holds nothing of its parent's
  std::thread::id Owner;
};
std::mutex gHeldMutex;
std::vector<THeldLock> gHeld;
}  // namespace

TFolderLock::TFolderLock(const std::string& folder) : TFolderLock(folder, true) {
  if (!Held()) throw IoError("The data folder " + folder + " stays locked by another program");
}

TFolderLock::TFolderLock(const std::string& folder, bool wait) {
  const std::string path =
      (folder.empty() || folder.back() == '/' ? folder : folder + "/") + kLockFile;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw IoError("Cannot lock the data folder: " + path + ": " + Why());
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    throw IoError("Cannot lock the data folder: " + path + ": " + Why());
  }
  {
    const std::lock_guard<std::mutex> guard(gHeldMutex);
    for (const THeldLock& h : gHeld) {
      if (h.Device == info.st_dev && h.Inode == info.st_ino && h.Program == ::getpid() &&
          h.Owner == std::this_thread::get_id()) {
        ::close(fd);
        FNested = true;
        return;
      }
    }
  }
  // Saves take milliseconds: a lock held for ten seconds belongs to a program that hangs.
  for (int tries = 0;; ++tries) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      FFd = fd;
      FDevice = info.st_dev;
      FInode = info.st_ino;
      const std::lock_guard<std::mutex> guard(gHeldMutex);
      gHeld.push_back({info.st_dev, info.st_ino, ::getpid(), std::this_thread::get_id()});
      return;
    }
    if ((errno != EWOULDBLOCK && errno != EINTR) || !wait || tries == 1000) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fd);
}

TFolderLock::~TFolderLock() {
  if (FFd < 0) return;
  {
    const std::lock_guard<std::mutex> guard(gHeldMutex);
    std::erase_if(gHeld, [this](const THeldLock& h) {
      return h.Device == FDevice && h.Inode == FInode && h.Program == ::getpid() &&
             h.Owner == std::this_thread::get_id();
    });
  }
  ::close(FFd);  // closing the description drops its lock
}

}  // namespace qb
