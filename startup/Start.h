#pragma once
// The start and the end that the three programs share: the command line, the sensor reached
// before anything else, the outputs of the readings opened and connected, and at the end each
// output finished and its losses told. What differs from one program to the next (a window or
// none, its own outputs, how it runs the cycles) is given as the steps of TProgramSteps.
//
//   startup::TSensorOptions Sensor;
//   const cli::TGroup Groups[] = {startup::AccessOptionGroup(Sensor.Access), ...};
//   return startup::Run({.Program = Program, .Groups = Groups, .Options = Sensor, ...}, Steps,
//                       argc, argv);
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "outputs/OutputOptions.h"
#include "outputs/RecordFile.h"
#include "platform/cli/CommandLine.h"
#include "sensor/Messages.h"
#include "sensor/Record.h"
#include "sensor/Station.h"
#include "startup/AccessOptions.h"
#include "startup/ModelOptions.h"

namespace startup {

// The options that every program reads: how the sensor is reached, which model it is, where the
// readings are published.
struct TSensorOptions {
  TAccessOptions Access;
  TModelOptions Model;
  outputs::TPublishOptions Publish;
};

// One program's start.
struct TStartPlan {
  const cli::TProgram& Program;
  std::span<const cli::TGroup> Groups;  // every option group, in the order --help shows them
  TSensorOptions& Options;              // filled by the groups that read the shared options
  max186::TStation& Station;            // the station the program reads
  // The program's words for choosing another parallel port (TAccessOptions::ChoosePort).
  const char* ChoosePort;
  // The language of the messages of the station and the outputs; null: the command line's English.
  max186::TTranslator Translator = {};
  // How long the broker is given at the end to take the last readings.
  std::chrono::seconds FinalDelivery{2};
  // Whether a reading lost by an output or a trace not written whole turns a status of 0 into 1.
  bool LossFails = false;
};

// What the program does itself, called by Run in this order. A step that returns a status ends
// the program with it.
struct TProgramSteps {
  // Once the sensor is installed: whether it can be used.
  std::function<std::optional<int>()> SensorInstalled = [] { return std::optional<int>(); };
  // The program's record file, if it writes one: null with Error set refuses the start with status
  // 2, null without Error means none.
  std::function<std::unique_ptr<outputs::TRecordFile>(std::string& Error)> OpenRecordFile =
      [](std::string&) { return std::unique_ptr<outputs::TRecordFile>(); };
  // Once nothing on the command line refuses the start, before the broker is reached (a window
  // program starts its window system here).
  std::function<std::optional<int>()> Begin = [] { return std::optional<int>(); };
  // The broker refused the login (said on standard error by then, from the publisher's thread).
  std::function<void(const std::string& Refusal)> Refused = [](const std::string&) {};
  // The road of the program's readings, for the outputs to join; Port is the one the command line
  // named, its base address known.
  std::function<max186::TReadings&(const std::optional<max186::TPortChoice>& Port)> Readings;
  // Runs the cycles until the program ends; returns its exit status.
  std::function<int()> Cycles;
  // The cycles are over; the outputs are not finished yet.
  std::function<void()> Ended = [] {};
};

// Starts, runs and ends the program as Plan and Steps say, from the command line Argv; returns
// its exit status. --help, --version, --list-ports and a refused command line end it before any
// step.
int Run(const TStartPlan& Plan, const TProgramSteps& Steps, int Argc, const char* const* Argv);

// A line on standard error, after the program's name.
void Report(std::string_view Program, const std::string& Message);

}  // namespace startup
