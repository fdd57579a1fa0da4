#include "outputs/RecordFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "sensor/SystemCalls.h"

namespace outputs {

namespace {

// After a sync the file rests this long, so that ten records a second cost two syncs, not ten;
// a record then reaches the disk well within a second.
constexpr std::chrono::milliseconds SyncPause(500);

// Whether the file's last byte ends a line: a file cut short in the middle of a record (a crash)
// gets its line ended before the next record, so that no record is spoilt.
bool EndsWithLineEnd(int Fd, off_t Size) {
  char Last = '\n';
  return Size == 0 || pread(Fd, &Last, 1, Size - 1) != 1 || Last == '\n';
}

// A pipe whose reader has gone ends the program as SIGPIPE does. The write itself does that while
// the signal keeps its default; EPIPE comes back only while it is ignored, and a library may ignore
// it for a moment (libmosquitto does, for the whole process, while it makes a client).
[[noreturn]] void EndAsBrokenPipe() {
  sigset_t Pipe;
  sigemptyset(&Pipe);
  sigaddset(&Pipe, SIGPIPE);
  pthread_sigmask(SIG_UNBLOCK, &Pipe, nullptr);
  for (;;) {  // once more should the library ignore it again between the two calls
    signal(SIGPIPE, SIG_DFL);
    raise(SIGPIPE);
  }
}

bool IsRegular(int Fd) {
  struct stat Status {};
  return fstat(Fd, &Status) == 0 && S_ISREG(Status.st_mode);
}

}  // namespace

std::unique_ptr<TRecordFile> TRecordFile::Open(const std::string& Path, TFormat Format,
                                               TReport Report, std::string& Error,
                                               std::string Station, TCalls Calls,
                                               max186::TTranslator Translator) {
  // Read access too, to look at the last byte.
  const int Fd = open(Path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  struct stat Status {};
  if (Fd < 0 || fstat(Fd, &Status) < 0) {
    Error = "cannot open '" + Path + "': " + max186::ErrorText(errno);
    if (Fd >= 0) close(Fd);
    return nullptr;
  }
  std::unique_ptr<TRecordFile> File(
      new TRecordFile(Fd, true, Path, Format, std::move(Station), std::move(Report),
                      std::move(Calls), std::move(Translator)));
  if (Status.st_size == 0) {
    File->Queue({Header(Format), false});
  } else if (!EndsWithLineEnd(Fd, Status.st_size)) {
    File->Queue({"\n", false});
  }
  return File;
}

std::unique_ptr<TRecordFile> TRecordFile::StandardOutput(TFormat Format, TReport Report,
                                                         std::string Station, TCalls Calls) {
  std::unique_ptr<TRecordFile> File(new TRecordFile(STDOUT_FILENO, false, "standard output",
                                                    Format, std::move(Station), std::move(Report),
                                                    std::move(Calls), {}));
  File->Queue({Header(Format), false});
  return File;
}

TRecordFile::TRecordFile(int Fd, bool Owned, std::string Name, TFormat Format,
                         std::string Station, TReport Report, TCalls Calls,
                         max186::TTranslator Translator)
    : FFd(Fd),
      FOwned(Owned),
      FName(std::move(Name)),
      FFormat(Format),
      FStation(std::move(Station)),
      FReport(std::move(Report)),
      FCalls{Calls.Write ? std::move(Calls.Write) : TWrite(write),
             Calls.Sync || !IsRegular(Fd) ? std::move(Calls.Sync) : TSync(fdatasync)},
      FRegular(IsRegular(Fd)),
      FTranslator(std::move(Translator)) {
  FWriter = std::thread([this] { WriteLoop(); });
  if (FCalls.Sync) FSyncer = std::thread([this] { SyncLoop(); });
}

TRecordFile::~TRecordFile() { Finish(); }

void TRecordFile::Take(const max186::TReading& Reading) {
  Queue({Line(FFormat, Reading, FStation), true});
}

void TRecordFile::Queue(TLine Line) {
  std::unique_lock<std::mutex> Lock(FMutex);
  if (FClosing || FWaiting.size() >= MaxWaiting) {
    ++FLost;
    ++FLostFailing;
    if (FClosing || std::exchange(FFailing, true)) return;
    Lock.unlock();
    Report(QT_TRANSLATE_NOOP("tavrin", "'%1' does not keep up with the readings (%2 waiting); "
                                       "the readings go on without it."),
           std::to_string(MaxWaiting));
    return;
  }
  FWaiting.push_back(std::move(Line));
  FLineQueued.notify_one();
}

std::string TRecordFile::Finish() {
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    if (std::exchange(FFinished, true)) return {};
    FClosing = true;
  }
  FLineQueued.notify_one();
  FWriter.join();
  if (FSyncer.joinable()) {
    {
      const std::lock_guard<std::mutex> Lock(FMutex);
      FSyncStopping = true;
    }
    FSyncWanted.notify_one();
    FSyncer.join();
  }
  if (FOwned) close(FFd);
  // A record a terminal or a pipe took only part of stays cut.
  const uint64_t Lost = FLost + (FRemainder.empty() ? 0 : 1);
  if (Lost == 0) return {};
  return max186::Translated(FTranslator,
                            QT_TRANSLATE_NOOP("tavrin", "%1 readings could not be written to '%2'."),
                            {std::to_string(Lost), FName});
}

void TRecordFile::WriteLoop() {
  std::unique_lock<std::mutex> Lock(FMutex);
  for (;;) {
    FLineQueued.wait(Lock, [this] { return !FWaiting.empty() || FClosing; });
    if (FWaiting.empty()) return;
    const TLine Line = std::move(FWaiting.front());
    FWaiting.pop_front();
    Lock.unlock();
    int Error = 0;
    const TOutcome Outcome = WriteWhole(Line.Text, Error);
    Lock.lock();
    if (Outcome == TOutcome::Whole) {
      FDirty = true;
      FSyncWanted.notify_one();
      if (!FFailing || FWaiting.size() >= MaxWaiting) continue;
      FFailing = false;
      const uint64_t Lost = std::exchange(FLostFailing, 0);
      Lock.unlock();
      Report(QT_TRANSLATE_NOOP("tavrin", "'%1' is written again; %2 readings could not be "
                                         "written to it."),
             std::to_string(Lost));
    } else {
      if (Line.Record && Outcome == TOutcome::Lost) {
        ++FLost;
        ++FLostFailing;
      }
      if (std::exchange(FFailing, true)) continue;
      Lock.unlock();
      Report(QT_TRANSLATE_NOOP("tavrin", "Cannot write to '%1': %2; the readings go on "
                                         "without it."),
             max186::ErrorText(Error, FTranslator));
    }
    Lock.lock();
  }
}

TRecordFile::TOutcome TRecordFile::WriteWhole(std::string_view Text, int& Error) {
  // The rest of the last record first, or this one would glue onto it.
  if (!FRemainder.empty()) {
    size_t Done = 0;
    Error = Put(FRemainder, Done);
    FRemainder.erase(0, Done);
    if (Error != 0) return TOutcome::Lost;
  }
  size_t Done = 0;
  Error = Put(Text, Done);
  if (Error == 0) return TOutcome::Whole;
  if (Done == 0 || CutBack(Done)) return TOutcome::Lost;
  FRemainder = Text.substr(Done);
  return TOutcome::Owed;
}

// One write for the whole text where the system allows, so that a line is never split by another
// writer of the same file.
int TRecordFile::Put(std::string_view Text, size_t& Done) {
  while (Done < Text.size()) {
    const ssize_t Written = FCalls.Write(FFd, Text.data() + Done, Text.size() - Done);
    if (Written < 0 && errno == EINTR) continue;
    if (Written < 0 && errno == EPIPE) EndAsBrokenPipe();
    if (Written < 0) return errno;
    if (Written == 0) return ENOSPC;  // a full disk, as write(2) may say it
    Done += static_cast<size_t>(Written);
  }
  return 0;
}

bool TRecordFile::CutBack(size_t Written) {
  if (!FRegular) return false;
  // Written with O_APPEND (or as standard output), the file's offset is the end of the cut record.
  const off_t End = lseek(FFd, 0, SEEK_CUR);
  const off_t Start = End - static_cast<off_t>(Written);
  return End >= 0 && Start >= 0 && ftruncate(FFd, Start) == 0 && lseek(FFd, Start, SEEK_SET) >= 0;
}

void TRecordFile::Report(const char* Message, const std::string& Second) const {
  if (FReport) FReport(max186::Translated(FTranslator, Message, {FName, Second}));
}

void TRecordFile::SyncLoop() {
  std::unique_lock<std::mutex> Lock(FMutex);
  for (;;) {
    FSyncWanted.wait(Lock, [this] { return FDirty || FSyncStopping; });
    if (!FDirty) return;
    FDirty = false;
    Lock.unlock();
    const int Result = FCalls.Sync(FFd);
    const int Error = errno;
    Lock.lock();
    if (Result < 0 && !std::exchange(FSyncReported, true)) {
      Lock.unlock();
      Report(QT_TRANSLATE_NOOP("tavrin", "Cannot sync '%1': %2; the readings go on without it."),
             max186::ErrorText(Error, FTranslator));
      Lock.lock();
    }
    FSyncWanted.wait_for(Lock, SyncPause, [this] { return FSyncStopping; });
  }
}

}  // namespace outputs
