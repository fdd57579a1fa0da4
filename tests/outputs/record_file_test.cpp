// Record files: a header for a new file only; the records written in order by the file's own
// thread, so that a write or a sync that blocks holds up no reading; a record in the file whole or
// not at all; a failure and the recovery after it reported once each, with the readings lost.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "outputs/RecordFile.h"

namespace {

using namespace std::chrono;
using outputs::TFormat;
using outputs::TRecordFile;
using testing::ElementsAre;
using testing::HasSubstr;

// Long enough for any loaded machine: reaching it means the awaited event never comes.
constexpr minutes NeverComes(2);

max186::TReading Record(uint16_t S2) {
  return max186::MakeReading(system_clock::time_point(seconds(S2)), 3450, 4000, S2, false);
}

// The CSV line of Record(S2).
std::string CsvLine(uint16_t S2) { return outputs::Line(TFormat::Csv, Record(S2)); }

constexpr const char* CsvHeader = "time,travel,s1,s2,angle,status\n";

std::string Contents(const std::string& Path) {
  std::ostringstream Text;
  Text << std::ifstream(Path).rdbuf();
  return Text.str();
}

// Stands in for write(2): answers the calls as scripted, in order, then writes whatever it is
// given; a held call waits until the test lets it go, as a write to a hung disk does.
class TScriptedWriter {
 public:
  struct TAnswer {
    size_t Part = SIZE_MAX;  // at most this many bytes really written...
    int Error = 0;           // ... or fail with this error, writing nothing
  };
  static TAnswer Part(size_t Bytes) { return {Bytes, 0}; }
  static TAnswer Fail(int Error) { return {0, Error}; }

  explicit TScriptedWriter(std::vector<TAnswer> Script = {}) : FScript(Script.begin(), Script.end()) {}

  TRecordFile::TWrite Write() {
    return [this](int Fd, const char* Data, size_t Size) { return Answer(Fd, Data, Size); };
  }
  // The file's calls with this writer and the real sync.
  TRecordFile::TCalls Calls() { return {.Write = Write(), .Sync = nullptr}; }
  void Hold() {
    const std::lock_guard<std::mutex> Lock(FMutex);
    FHeld = true;
  }
  void Release() {
    const std::lock_guard<std::mutex> Lock(FMutex);
    FHeld = false;
    FChanged.notify_all();
  }
  // Until Count calls have come (and, held, are waiting).
  void WaitForCalls(int Count) {
    std::unique_lock<std::mutex> Lock(FMutex);
    ASSERT_TRUE(FChanged.wait_for(Lock, NeverComes, [&] { return FCalls >= Count; }));
  }

 private:
  ssize_t Answer(int Fd, const char* Data, size_t Size) {
    std::unique_lock<std::mutex> Lock(FMutex);
    ++FCalls;
    FChanged.notify_all();
    FChanged.wait(Lock, [this] { return !FHeld; });
    if (FScript.empty()) return write(Fd, Data, Size);
    const TAnswer Next = FScript.front();
    FScript.pop_front();
    if (Next.Error != 0) {
      errno = Next.Error;
      return -1;
    }
    return write(Fd, Data, std::min(Size, Next.Part));
  }

  std::mutex FMutex;
  std::condition_variable FChanged;
  std::deque<TAnswer> FScript;
  int FCalls = 0;
  bool FHeld = false;
};

class RecordFile : public testing::Test {
 protected:
  RecordFile() {
    char Template[] = "/tmp/tavrin-records-XXXXXX";
    FDirectory = mkdtemp(Template);
  }
  ~RecordFile() override { std::filesystem::remove_all(FDirectory); }

  std::unique_ptr<TRecordFile> Open(const std::string& Path, TFormat Format = TFormat::Csv,
                                    TRecordFile::TCalls Calls = {}) {
    std::string Error;
    auto File = TRecordFile::Open(Path, Format, Report, Error, "", std::move(Calls));
    EXPECT_TRUE(File) << Error;
    return File;
  }

  std::string Path(const char* Name) const { return FDirectory + "/" + Name; }

  std::vector<std::string> TakeReports() {
    const std::lock_guard<std::mutex> Lock(ReportsMutex);
    return std::exchange(Reports, {});
  }

  std::mutex ReportsMutex;
  std::vector<std::string> Reports;
  outputs::TReport Report = [this](const std::string& Message) {
    const std::lock_guard<std::mutex> Lock(ReportsMutex);
    Reports.push_back(Message);
  };

 private:
  std::string FDirectory;
};

TEST_F(RecordFile, RecordsAreWrittenInOrderAndAllOfThemAtTheEnd) {
  const std::string Log = Path("day.csv");
  auto File = Open(Log);
  for (uint16_t N = 1; N <= 3; ++N) File->Take(Record(N));
  EXPECT_EQ(File->Finish(), "");
  EXPECT_EQ(Contents(Log),
            "time,travel,s1,s2,angle,status\n"
            "1970-01-01T00:00:01.000Z,345,4000,1,0.08625,ok\n"
            "1970-01-01T00:00:02.000Z,345,4000,2,0.1725,ok\n"
            "1970-01-01T00:00:03.000Z,345,4000,3,0.25875,ok\n");
}

TEST_F(RecordFile, AnExistingFileIsContinued) {
  const std::string Log = Path("day.csv");
  Open(Log)->Take(Record(1));
  Open(Log)->Take(Record(2));
  std::ofstream(Log, std::ios::app) << "1970-01-01T00:00:03.000Z,345,40";  // cut short by a crash
  Open(Log)->Take(Record(4));
  EXPECT_EQ(Contents(Log), CsvHeader + CsvLine(1) + CsvLine(2) +
                               "1970-01-01T00:00:03.000Z,345,40\n" + CsvLine(4));
  EXPECT_TRUE(Reports.empty());
}

TEST_F(RecordFile, JsonLinesHaveNoHeader) {
  const std::string Log = Path("day.jsonl");
  Open(Log, TFormat::JsonLines)->Take(Record(1));
  EXPECT_EQ(Contents(Log),
            R"({"time":"1970-01-01T00:00:01.000Z","travel":345,"s1":4000,"s2":1,)"
            R"("angle":0.08625,"status":"ok"})"
            "\n");
}

TEST_F(RecordFile, AFileThatCannotBeOpenedIsNamed) {
  std::string Error;
  const std::string Missing = Path("no/such/folder/day.csv");
  EXPECT_FALSE(TRecordFile::Open(Missing, TFormat::Csv, Report, Error));
  EXPECT_EQ(Error, "cannot open '" + Missing + "': No such file or directory");
}

TEST_F(RecordFile, AFullDiskIsReportedOnceAndTheLostRecordsCountedAtTheEnd) {
  auto File = Open("/dev/full");
  for (uint16_t N = 1; N <= 3; ++N) File->Take(Record(N));
  EXPECT_EQ(File->Finish(), "3 readings could not be written to '/dev/full'.");
  EXPECT_THAT(TakeReports(), ElementsAre("Cannot write to '/dev/full': No space left on device; "
                                         "the readings go on without it."));
}

// A disk that fills in the middle of a record and has room again later: the part written goes,
// so that the next record does not glue onto it; a part written that the disk then takes the rest
// of is an ordinary short write.
TEST_F(RecordFile, ARecordCutByAFullDiskIsCutBackOut) {
  using W = TScriptedWriter;
  TScriptedWriter Writer({{}, {},                       // the header, record 1
                          W::Part(10), W::Fail(ENOSPC),  // record 2, cut
                          W::Fail(ENOSPC),               // record 3
                          {},                            // record 4
                          W::Part(5), {}});              // record 5 in two writes
  const std::string Log = Path("day.csv");
  auto File = Open(Log, TFormat::Csv, Writer.Calls());
  for (uint16_t N = 1; N <= 5; ++N) File->Take(Record(N));
  EXPECT_EQ(File->Finish(), "2 readings could not be written to '" + Log + "'.");
  EXPECT_EQ(Contents(Log), CsvHeader + CsvLine(1) + CsvLine(4) + CsvLine(5));
  EXPECT_THAT(TakeReports(),
              ElementsAre("Cannot write to '" + Log + "': No space left on device; the readings "
                          "go on without it.",
                          "'" + Log + "' is written again; 2 readings could not be written to it."));
}

TEST_F(RecordFile, AFileFullAtTheEndHoldsNoCutRecord) {
  TScriptedWriter Writer({{}, {}, TScriptedWriter::Part(20), TScriptedWriter::Fail(EDQUOT)});
  const std::string Log = Path("day.csv");
  auto File = Open(Log, TFormat::Csv, Writer.Calls());
  File->Take(Record(1));
  File->Take(Record(2));
  EXPECT_EQ(File->Finish(), "1 readings could not be written to '" + Log + "'.");
  EXPECT_EQ(Contents(Log), CsvHeader + CsvLine(1));
}

// A pipe cannot be cut back: the rest of a record it took part of goes out before the next one.
TEST_F(RecordFile, APipeGetsTheRestOfACutRecordFirst) {
  const std::string Fifo = Path("pipe");
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  const int Reader = open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(Reader, 0);
  using W = TScriptedWriter;
  TScriptedWriter Writer({{}, W::Part(10), W::Fail(EAGAIN),  // the header, record 1 cut
                          W::Fail(EAGAIN),                   // the rest of record 1 again
                          {}, {}});                          // the rest of record 1, record 3
  auto File = Open(Fifo, TFormat::Csv, Writer.Calls());
  for (uint16_t N = 1; N <= 3; ++N) File->Take(Record(N));
  EXPECT_EQ(File->Finish(), "1 readings could not be written to '" + Fifo + "'.");
  std::string Piped(4096, '\0');
  Piped.resize(static_cast<size_t>(std::max<ssize_t>(0, read(Reader, Piped.data(), Piped.size()))));
  close(Reader);
  EXPECT_EQ(Piped, CsvHeader + CsvLine(1) + CsvLine(3));
  EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("Resource temporarily unavailable"),
                                         HasSubstr("1 readings could not be written")));
}

TEST_F(RecordFile, AWriteThatBlocksHoldsUpNoReading) {
  TScriptedWriter Writer;
  Writer.Hold();
  const std::string Log = Path("day.csv");
  auto File = Open(Log, TFormat::Csv, Writer.Calls());
  Writer.WaitForCalls(1);  // the header, held
  for (uint16_t N = 1; N <= 5; ++N) File->Take(Record(N));
  EXPECT_EQ(Contents(Log), "");
  Writer.Release();
  EXPECT_EQ(File->Finish(), "");
  EXPECT_EQ(Contents(Log),
            CsvHeader + CsvLine(1) + CsvLine(2) + CsvLine(3) + CsvLine(4) + CsvLine(5));
  EXPECT_TRUE(TakeReports().empty());
}

// Behind a write that blocks for long, the records wait up to a bound; the rest are dropped,
// counted, and the file says so, and again once it has caught up.
TEST_F(RecordFile, RecordsBeyondTheBoundAreDroppedAndCounted) {
  TScriptedWriter Writer;
  Writer.Hold();
  const std::string Log = Path("day.csv");
  auto File = Open(Log, TFormat::Csv, Writer.Calls());
  Writer.WaitForCalls(1);
  constexpr size_t Dropped = 3;
  for (size_t N = 0; N < TRecordFile::MaxWaiting + Dropped; ++N) File->Take(Record(1));
  EXPECT_THAT(TakeReports(), ElementsAre("'" + Log + "' does not keep up with the readings (" +
                                         std::to_string(TRecordFile::MaxWaiting) +
                                         " waiting); the readings go on without it."));
  Writer.Release();
  EXPECT_EQ(File->Finish(), "3 readings could not be written to '" + Log + "'.");
  EXPECT_THAT(TakeReports(),
              ElementsAre("'" + Log + "' is written again; 3 readings could not be written to it."));
  EXPECT_EQ(std::filesystem::file_size(Log),
            std::string(CsvHeader).size() + TRecordFile::MaxWaiting * CsvLine(1).size());
}

// A sync that waits until the test lets it end, as a slow disk would.
struct TBlockedSync {
  int operator()(int) {
    std::unique_lock<std::mutex> Lock(Mutex);
    ++Started;
    Changed.notify_all();
    Changed.wait(Lock, [this] { return Released; });
    return 0;
  }
  void WaitForStart() {
    std::unique_lock<std::mutex> Lock(Mutex);
    ASSERT_TRUE(Changed.wait_for(Lock, NeverComes, [this] { return Started > 0; }));
  }
  void Release() {
    const std::lock_guard<std::mutex> Lock(Mutex);
    Released = true;
    Changed.notify_all();
  }
  std::mutex Mutex;
  std::condition_variable Changed;
  int Started = 0;
  bool Released = false;
};

TEST_F(RecordFile, SyncingHoldsUpNeitherARecordNorItsWrite) {
  TBlockedSync Sync;
  TScriptedWriter Writer;
  const std::string Log = Path("day.csv");
  auto File = Open(Log, TFormat::Csv,
                   {.Write = Writer.Write(), .Sync = [&Sync](int Fd) { return Sync(Fd); }});
  File->Take(Record(1));
  Sync.WaitForStart();
  // The disk is busy with the first records: the next ones reach the system all the same.
  for (uint16_t N = 2; N <= 5; ++N) File->Take(Record(N));
  Writer.WaitForCalls(6);  // the header and five records
  EXPECT_THAT(Contents(Log), testing::EndsWith(CsvLine(5)));
  Sync.Release();
  File->Finish();  // closing syncs what is left
  EXPECT_EQ(Sync.Started, 2);
}

// Standard output into a pipe whose reading end is closed, with SIGPIPE ignored as libmosquitto
// ignores it for a moment whenever it makes a client: a record for it, and the end.
void WriteToAPipeWithoutAReader() {
  int Fds[2] = {-1, -1};
  if (pipe(Fds) != 0) std::abort();
  close(Fds[0]);
  std::signal(SIGPIPE, SIG_IGN);
  const int Out = Fds[1];
  TRecordFile::TCalls Calls{
      .Write = [Out](int, const char* Data, size_t Size) { return write(Out, Data, Size); },
      .Sync = nullptr};
  auto File = TRecordFile::StandardOutput(TFormat::Csv, nullptr, "", std::move(Calls));
  File->Take(Record(1));
  File->Finish();
  std::exit(0);
}

// A pipe whose reader has gone ends the program as SIGPIPE does, even while the signal is ignored.
TEST(RecordFileDeathTest, APipeWithoutAReaderEndsTheProgramAsSigpipeDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(WriteToAPipeWithoutAReader(), testing::KilledBySignal(SIGPIPE), "");
}

}  // namespace
