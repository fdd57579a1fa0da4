#pragma once
// Records written to a file or to standard output, one line each. Every line reaches the operating
// system the moment it is taken, so that a crash of the program loses none; a thread of the file's
// own syncs it to the disk soon after, at most a second later, so that the measuring thread never
// waits for the disk. A write that fails (a full disk) is reported once and the readings go on.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "readings/Formats.h"
#include "readings/Report.h"
#include "sensor/Reading.h"

namespace readings {

class TRecordFile final : public max186::TReadingSink {
 public:
  // How a file reaches the disk: fdatasync, or what a test puts in its place.
  using TSync = std::function<int(int Fd)>;

  // Appends to the file at Path, made if missing; a new or empty file starts with the format's
  // header. Null when the file cannot be opened, with Error naming it and the reason.
  static std::unique_ptr<TRecordFile> Open(const std::string& Path, TFormat Format,
                                           TReport Report, std::string& Error,
                                           TSync Sync = nullptr);
  // Standard output, starting with the header.
  static std::unique_ptr<TRecordFile> StandardOutput(TFormat Format, TReport Report);

  // Syncs what was written and closes the file.
  ~TRecordFile() override;

  void Take(const max186::TReading& Reading) override;

 private:
  TRecordFile(int Fd, bool Owned, std::string Name, TFormat Format, TReport Report, TSync Sync);

  void Write(std::string_view Text);
  // Message: the translatable text, with %1 for the file and %2 for the error.
  void ReportOnce(const char* Message, int Error);
  void SyncLoop();

  const int FFd;
  const bool FOwned;
  const std::string FName;
  const TFormat FFormat;
  const TReport FReport;
  const TSync FSync;  // null: nothing to sync (a terminal, a pipe)

  std::mutex FMutex;
  std::condition_variable FWake;
  bool FDirty = false;     // written since the last sync began
  bool FStopping = false;  // the file is closing
  bool FReported = false;  // a failure was reported: the file says so only once
  std::thread FSyncer;
};

}  // namespace readings
