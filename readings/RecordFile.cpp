#include "readings/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "sensor/SystemCalls.h"
#include "sensor/Translation.h"

namespace readings {

namespace {

// After a sync the file rests this long, so that ten records a second cost two syncs, not ten;
// a record then reaches the disk well within a second.
constexpr std::chrono::milliseconds SyncPause(500);

// Whether the file's last byte ends a line: a file cut short in the middle of a record (a crash,
// a full disk) gets its line ended before the next record, so that no record is spoilt.
bool EndsWithLineEnd(int Fd, off_t Size) {
  char Last = '\n';
  return Size == 0 || pread(Fd, &Last, 1, Size - 1) != 1 || Last == '\n';
}

}  // namespace

std::unique_ptr<TRecordFile> TRecordFile::Open(const std::string& Path, TFormat Format,
                                               TReport Report, std::string& Error, TSync Sync) {
  // Read access too, to look at the last byte.
  const int Fd = open(Path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  struct stat Status {};
  if (Fd < 0 || fstat(Fd, &Status) < 0) {
    Error = "cannot open '" + Path + "': " + max186::ErrorText(errno);
    if (Fd >= 0) close(Fd);
    return nullptr;
  }
  if (!Sync && S_ISREG(Status.st_mode)) Sync = fdatasync;
  std::unique_ptr<TRecordFile> File(
      new TRecordFile(Fd, true, Path, Format, std::move(Report), std::move(Sync)));
  if (Status.st_size == 0) {
    File->Write(Header(Format));
  } else if (!EndsWithLineEnd(Fd, Status.st_size)) {
    File->Write("\n");
  }
  return File;
}

std::unique_ptr<TRecordFile> TRecordFile::StandardOutput(TFormat Format, TReport Report) {
  std::unique_ptr<TRecordFile> File(
      new TRecordFile(STDOUT_FILENO, false, "standard output", Format, std::move(Report), nullptr));
  File->Write(Header(Format));
  return File;
}

TRecordFile::TRecordFile(int Fd, bool Owned, std::string Name, TFormat Format, TReport Report,
                         TSync Sync)
    : FFd(Fd),
      FOwned(Owned),
      FName(std::move(Name)),
      FFormat(Format),
      FReport(std::move(Report)),
      FSync(std::move(Sync)) {
  if (FSync) FSyncer = std::thread([this] { SyncLoop(); });
}

TRecordFile::~TRecordFile() {
  if (FSyncer.joinable()) {
    {
      const std::lock_guard<std::mutex> Lock(FMutex);
      FStopping = true;
    }
    FWake.notify_one();
    FSyncer.join();
  }
  if (FOwned) close(FFd);
}

void TRecordFile::Take(const max186::TReading& Reading) { Write(Line(FFormat, Reading)); }

// One write for the whole text where the system allows, so that a line is never split by another
// writer of the same file; no buffer of ours holds anything back.
void TRecordFile::Write(std::string_view Text) {
  while (!Text.empty()) {
    const ssize_t Written = write(FFd, Text.data(), Text.size());
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) {
      ReportOnce(QT_TRANSLATE_NOOP("tavrin", "Cannot write to '%1': %2; the readings go on "
                                             "without it."),
                 Written < 0 ? errno : ENOSPC);
      return;
    }
    Text.remove_prefix(static_cast<size_t>(Written));
  }
  if (!FSync) return;
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    FDirty = true;
  }
  FWake.notify_one();
}

void TRecordFile::ReportOnce(const char* Message, int Error) {
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    if (std::exchange(FReported, true)) return;
  }
  if (FReport) {
    FReport(max186::Translated(Message, {FName, max186::ErrorText(Error)}));
  }
}

void TRecordFile::SyncLoop() {
  std::unique_lock<std::mutex> Lock(FMutex);
  for (;;) {
    FWake.wait(Lock, [this] { return FDirty || FStopping; });
    if (!FDirty) return;
    FDirty = false;
    Lock.unlock();
    const int Result = FSync(FFd);
    const int Error = errno;
    if (Result < 0) {
      ReportOnce(QT_TRANSLATE_NOOP("tavrin",
                                   "Cannot sync '%1': %2; the readings go on without it."),
                 Error);
    }
    Lock.lock();
    FWake.wait_for(Lock, SyncPause, [this] { return FStopping; });
  }
}

}  // namespace readings
