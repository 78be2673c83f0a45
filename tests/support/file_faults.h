#pragma once
// Faults of the disk for the tests, put in through the program's file-call seam: a disk that
// fills after so many bytes, a rename that fails for one file, and a record of the writes,
// flushes and renames in their order. The real calls come back when the object goes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "model/d_files.h"

namespace qb::test {

class FileFaults final {
 public:
  FileFaults() {
    Current() = this;
    FileCalls() = TFileCalls{&Write, &Fsync, &Rename};
  }
  ~FileFaults() {
    FileCalls() = RealFileCalls();
    Current() = nullptr;
  }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // Writes fail with "No space left on device" once this many more bytes were written.
  void FillDiskAfter(std::size_t bytes) {
    FFull = true;
    FRoom = bytes;
  }
  // Renames onto a file of this name (in any folder) fail; an empty name lets them all pass.
  void FailRenameOnto(const std::string& name) { FRenameBlocked = name; }
  void Heal() {
    FFull = false;
    FRenameBlocked.clear();
  }

  // What happened, in order: "write <bytes>", "flush file", "flush folder", "rename <name>".
  const std::vector<std::string>& Events() const { return FEvents; }

 private:
  static FileFaults*& Current() {
    static FileFaults* current = nullptr;
    return current;
  }
  static ssize_t Write(int fd, const void* data, std::size_t size) {
    FileFaults& f = *Current();
    std::size_t n = size;
    if (f.FFull) {
      if (f.FRoom == 0) {
        errno = ENOSPC;
        return -1;
      }
      n = size < f.FRoom ? size : f.FRoom;
      f.FRoom -= n;
    }
    const ssize_t done = ::write(fd, data, n);
    if (done > 0) f.FEvents.push_back("write " + std::to_string(done));
    return done;
  }
  static int Fsync(int fd) {
    struct stat info {};
    ::fstat(fd, &info);
    Current()->FEvents.push_back(S_ISDIR(info.st_mode) ? "flush folder" : "flush file");
    return ::fsync(fd);
  }
  static int Rename(const char* from, const char* to) {
    FileFaults& f = *Current();
    std::string name = to;
    name = name.substr(name.rfind('/') + 1);
    f.FEvents.push_back("rename " + name);
    if (!f.FRenameBlocked.empty() && name == f.FRenameBlocked) {
      errno = EACCES;
      return -1;
    }
    return ::rename(from, to);
  }

  bool FFull = false;
  std::size_t FRoom = 0;
  std::string FRenameBlocked;
  std::vector<std::string> FEvents;
};

}  // namespace qb::test
