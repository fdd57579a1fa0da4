// Record files: a header for a new file only, every record in the file the moment it is taken,
// syncs off the measuring thread, a full disk reported once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "readings/RecordFile.h"

namespace {

using namespace std::chrono;
using readings::TFormat;
using readings::TRecordFile;
using testing::HasSubstr;

max186::TReading Record(uint16_t S2) {
  // The angle is 345 × S2 / 4000: S2 = 2 gives 0.1725, 4 gives 0.345, 5 gives 0.43125.
  return max186::MakeReading(system_clock::time_point(seconds(S2)), 3450, 4000, S2, false);
}

std::string Contents(const std::string& Path) {
  std::ostringstream Text;
  Text << std::ifstream(Path).rdbuf();
  return Text.str();
}

class RecordFile : public testing::Test {
 protected:
  RecordFile() {
    char Template[] = "/tmp/tavrin-records-XXXXXX";
    // mkdtemp fills in the XXXXXX inside Template, and the result is copied into the string before
    // Template goes out of scope.
    FDirectory = mkdtemp(Template);
  }
  // Removes the directory together with every file the test wrote in it.
  ~RecordFile() override { std::filesystem::remove_all(FDirectory); }

  std::unique_ptr<TRecordFile> Open(const std::string& Path, TFormat Format = TFormat::Csv,
                                    TRecordFile::TSync Sync = nullptr) {
    std::string Error;
    // On failure the error is reported through EXPECT and a null pointer is returned.
    auto File = TRecordFile::Open(Path, Format, Report, Error, std::move(Sync));
    EXPECT_TRUE(File) << Error;
    return File;
  }

  std::string Path(const char* Name) const { return FDirectory + "/" + Name; }

  std::mutex ReportsMutex;
  std::vector<std::string> Reports;
  readings::TReport Report = [this](const std::string& Message) {
    const std::lock_guard<std::mutex> Lock(ReportsMutex);
    Reports.push_back(Message);
  };

 private:
  std::string FDirectory;
};

TEST_F(RecordFile, EachRecordIsInTheFileAsSoonAsTaken) {
  const std::string Log = Path("day.csv");
  auto File = Open(Log);
  File->Take(Record(1));
  // Read back while the file is still open, so the record must already be on disk when Take
  // returns.
  EXPECT_EQ(Contents(Log),
            "time,travel,s1,s2,angle,status\n"
            "1970-01-01T00:00:01.000Z,345,4000,1,0.08625,ok\n")
      << "read while the file is still open";
  File->Take(Record(2));
  EXPECT_THAT(Contents(Log), testing::EndsWith(",345,4000,2,0.1725,ok\n"));
}

TEST_F(RecordFile, AnExistingFileIsContinued) {
  const std::string Log = Path("day.csv");
  // Each temporary file object is destroyed at the end of its statement, which closes the file
  // before the next Open.
  Open(Log)->Take(Record(1));
  Open(Log)->Take(Record(2));
  std::ofstream(Log, std::ios::app) << "1970-01-01T00:00:03.000Z,345,40";  // cut short by a crash
  Open(Log)->Take(Record(4));
  // On reopening, the cut line is ended with a newline before record 4, and no second header is
  // written.
  EXPECT_EQ(Contents(Log),
            "time,travel,s1,s2,angle,status\n"
            "1970-01-01T00:00:01.000Z,345,4000,1,0.08625,ok\n"
            "1970-01-01T00:00:02.000Z,345,4000,2,0.1725,ok\n"
            "1970-01-01T00:00:03.000Z,345,40\n"
            "1970-01-01T00:00:04.000Z,345,4000,4,0.345,ok\n");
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
  // Open does not create missing folders.
  EXPECT_FALSE(TRecordFile::Open(Missing, TFormat::Csv, Report, Error));
  EXPECT_EQ(Error, "cannot open '" + Missing + "': No such file or directory");
}

TEST_F(RecordFile, AFullDiskIsReportedOnceAndTheReadingsGoOn) {
  // Every write to /dev/full fails with ENOSPC; three records still make only one report.
  auto File = Open("/dev/full");
  for (uint16_t N = 1; N <= 3; ++N) File->Take(Record(N));
  ASSERT_EQ(Reports.size(), 1u);
  EXPECT_EQ(Reports[0],
            "Cannot write to '/dev/full': No space left on device; "
            "the readings go on without it.");
}

// A sync that waits until the test lets it end, as a slow disk would.
struct TBlockedSync {
  // Counts each call and blocks until Release; the wait predicate also guards against spurious
  // wakeups.
  int operator()(int) {
    std::unique_lock<std::mutex> Lock(Mutex);
    ++Started;
    Changed.notify_all();
    Changed.wait(Lock, [this] { return Released; });
    return 0;
  }
  void WaitForStart() {
    std::unique_lock<std::mutex> Lock(Mutex);
    Changed.wait(Lock, [this] { return Started > 0; });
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

TEST_F(RecordFile, SyncingNeverHoldsUpARecord) {
  TBlockedSync Sync;
  const std::string Log = Path("day.csv");
  // TBlockedSync holds a mutex and cannot be copied, so the sync handed over refers to it instead.
  auto File = Open(Log, TFormat::Csv, [&Sync](int Fd) { return Sync(Fd); });
  File->Take(Record(1));
  // Waits until the sync for record 1 is blocked.
  Sync.WaitForStart();
  // The disk is busy with the first record: the next ones are written all the same.
  for (uint16_t N = 2; N <= 5; ++N) File->Take(Record(N));
  // Record 5 is on disk while that sync is still held.
  EXPECT_THAT(Contents(Log), HasSubstr(",345,4000,5,0.43125,ok\n"));
  Sync.Release();
  File.reset();  // closing syncs what is left
  // Two syncs in total, not one per record: the blocked one, then one more covering records 2 to
  // 5.
  EXPECT_EQ(Sync.Started, 2);
}

}  // namespace
