#pragma once
// Records written to a file or to standard output, one line each. The measuring thread only hands
// a record's line over: a thread of the file's own writes the lines in order, so that a write that
// blocks (a slow disk, a full pipe) never holds up a reading, and a third syncs the file to the disk
// soon after, at most a second later. A record is in the file whole or not at all: a write that
// fails part-way is cut back out of the file. A failure (a full disk) is reported once, and once
// more when writing works again, with the count of the readings lost meanwhile; the readings go on.
// A pipe whose reader has gone ends the program as SIGPIPE does, whatever the signal's disposition.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "outputs/Formats.h"
#include "outputs/Report.h"
#include "sensor/Messages.h"
#include "sensor/Record.h"

namespace outputs {

class TRecordFile final : public max186::TReadingSink {
 public:
  // How the lines reach the system; a test puts its own calls in place of the real ones.
  using TWrite = std::function<ssize_t(int Fd, const char* Data, size_t Size)>;
  using TSync = std::function<int(int Fd)>;
  struct TCalls {
    TWrite Write;  // as write(2): the count written, or -1 with errno set; null: write(2)
    TSync Sync;    // as fdatasync(2); null: fdatasync for a regular file, none for a pipe
  };

  // Records that wait for the writer beyond this are dropped (and counted): a write blocked for
  // hours costs a bounded amount of memory.
  static constexpr size_t MaxWaiting = 100'000;

  // Appends to the file at Path, made if missing; a new or empty file starts with the format's
  // header. Null when the file cannot be opened, with Error naming it and the reason. JSON
  // records name Station when it is not empty. A failure later is reported in the language of
  // Translator.
  static std::unique_ptr<TRecordFile> Open(const std::string& Path, TFormat Format,
                                           TReport Report, std::string& Error,
                                           std::string Station = {}, TCalls Calls = {},
                                           max186::TTranslator Translator = {});
  // Standard output, starting with the header.
  static std::unique_ptr<TRecordFile> StandardOutput(TFormat Format, TReport Report,
                                                     std::string Station = {},
                                                     TCalls Calls = {});

  // Finish, if not done yet.
  ~TRecordFile() override;
  TRecordFile(const TRecordFile&) = delete;
  TRecordFile& operator=(const TRecordFile&) = delete;

  // Hands the record over to the writer; never waits for the file.
  void Take(const max186::TReading& Reading) override;

  // Writes every record handed over, syncs and closes the file. Empty when every record reached
  // the file, else a message with the count of those that did not. Records taken after are lost.
  std::string Finish();

 private:
  struct TLine {
    std::string Text;
    bool Record;  // false: the header, which is not counted as a reading
  };

  TRecordFile(int Fd, bool Owned, std::string Name, TFormat Format, std::string Station,
              TReport Report, TCalls Calls, max186::TTranslator Translator);

  // What became of a line: in the output whole; lost (nothing of it is there); or owed (a terminal
  // or a pipe took part of it, and the rest goes out before the next line).
  enum class TOutcome : uint8_t { Whole, Lost, Owed };

  void Queue(TLine Line);
  void WriteLoop();
  // Error: what stopped the writing, when the outcome is not Whole.
  TOutcome WriteWhole(std::string_view Text, int& Error);
  // Writes Text from Done on, as far as the system takes it: 0, or the error that stopped it.
  int Put(std::string_view Text, size_t& Done);
  // Cuts the last Written bytes off a regular file, a record that could not be written whole.
  bool CutBack(size_t Written);
  // Message: the translatable text, with %1 for the file and %2 for the second argument.
  void Report(const char* Message, const std::string& Second) const;
  void SyncLoop();

  const int FFd;
  const bool FOwned;
  const std::string FName;
  const TFormat FFormat;
  const std::string FStation;
  const TReport FReport;
  const TCalls FCalls;
  const bool FRegular;  // a regular file: its end can be cut back
  const max186::TTranslator FTranslator;  // the language of the messages

  std::mutex FMutex;
  std::condition_variable FLineQueued;
  std::condition_variable FSyncWanted;
  std::deque<TLine> FWaiting;
  bool FClosing = false;        // no more lines come: the writer ends once they are written
  bool FFailing = false;        // records are being lost; the next whole write ends it
  uint64_t FLost = 0;           // records that never reached the file
  uint64_t FLostFailing = 0;    // ... since the failure that is going on began
  bool FDirty = false;          // written since the last sync began
  bool FSyncStopping = false;   // the last sync is due
  bool FSyncReported = false;   // a failed sync is reported once
  std::string FRemainder;  // the writer's: the rest of an owed record
  bool FFinished = false;
  std::thread FWriter;
  std::thread FSyncer;
};

}  // namespace outputs
