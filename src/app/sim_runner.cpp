// The harness's run: the headless machine is set up from the script, the
// toolkit's wait hook hands over one command whenever the program waits with
// no event left, and the end of the script or of the program ends the run.
#include "app/sim_runner.h"

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "cli/cli.h"
#include "platform/dos/dos.h"
#include "platform/graph/graph.h"
#include "platform/host/headless/headless.h"
#include "platform/machine/input.h"
#include "platform/ports/ports.h"
#include "platform/ports/sim/sim_ports.h"
#include "ui/input.h"

namespace sim {

namespace {

// A command that could not be carried out, e.g. a snapshot that cannot be written.
struct CommandFailed {
  int line;
  std::string message;
};

const char* FontName(int font) { return font == graph::DefaultFont ? "default" : "small"; }
const char* DirectionName(int direction) { return direction == graph::VertDir ? "vert" : "horiz"; }
const char* HorizName(int h) { return h == graph::LeftText ? "left" : h == graph::RightText ? "right" : "center"; }
const char* VertName(int v) { return v == graph::BottomText ? "bottom" : v == graph::TopText ? "top" : "center"; }

// The texts drawn so far, while they are streamed rather than kept in the log.
class TextStream {
 public:
  ~TextStream() { Stop(); }
  // Starts streaming: into a scratch file when `kept`, else nowhere.
  void Start(bool kept) {
    if (kept) file_ = std::tmpfile();
    headless::SetTextHandler([this](const graph::TextRecord& record) {
      if (file_ == nullptr) return;
      const std::string line = FormatTextLine(record);
      std::fwrite(line.data(), 1, line.size(), file_);
    });
  }
  void Stop() {
    headless::SetTextHandler(nullptr);
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }
  bool active() const { return file_ != nullptr; }
  // Everything streamed so far (held only while a texts command writes it).
  std::string Contents() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    std::fseek(file_, 0, SEEK_END);
    return text;
  }

 private:
  std::FILE* file_ = nullptr;  // the scratch file, or none
};

TextStream textStream;

void WriteTextLog(const Command& command) {
  const std::string log = textStream.active() ? textStream.Contents() : FormatTextLog();
  std::string reason;
  if (!dos::ReplaceFile(command.text, log, &reason))
    throw CommandFailed{command.line, "cannot write " + command.text + ": " + reason};
}

void WriteSnapshot(const Command& command) {
  std::string reason;
  if (!headless::WritePng(command.text, &reason)) throw CommandFailed{command.line, reason};
}

// Carries out commands until one has queued input (or the script is used up).
class Feeder {
 public:
  // `next` counts the commands carried out; it outlives the feeder's copies.
  Feeder(const Script& script, std::size_t& next) : script_(script), next_(next) {}

  void operator()() {
    if (headless::PendingEvents() > 0 || input::HostReleaseDue()) return;
    while (next_ < script_.commands.size()) {
      const Command& command = script_.commands[next_++];
      if (Carry(command)) return;
    }
  }

 private:
  // True when the command queued input.
  bool Carry(const Command& c) {
    switch (c.kind) {
      case Command::Kind::key: headless::QueueKey(c.character, c.scanCode); return true;
      case Command::Kind::type:
        for (char ch : c.text) headless::QueueChar(ch);
        return true;
      case Command::Kind::press: headless::QueuePress(c.x, c.y, c.button); return true;
      case Command::Kind::release: {
        const input::Status where = input::HostPointer();
        headless::QueueRelease(where.x, where.y, c.button);
        return true;
      }
      case Command::Kind::move: headless::QueueMove(c.x, c.y); return true;
      case Command::Kind::click: headless::QueueClick(c.x, c.y, c.button); return true;
      case Command::Kind::tap:
        headless::QueueClick(c.x, c.y, c.button);
        headless::WithPrevious();
        return true;
      case Command::Kind::wheel: headless::QueueWheel(c.x); return true;
      case Command::Kind::snap: WriteSnapshot(c); return false;
      case Command::Kind::texts: WriteTextLog(c); return false;
    }
    return false;
  }

  const Script& script_;
  std::size_t& next_;
};

// A program that ends by itself before the script is used up leaves commands
// that were never carried out: that is an error, named by the first of them.
void CheckScriptUsedUp(const Script& script, std::size_t next, RunResult& result) {
  if (next >= script.commands.size()) return;
  result.endedEarly = true;
  result.errorLine = script.commands[next].line;
  result.error = "the program ended (exit code " + std::to_string(result.exitCode) + ") before this command";
  if (result.exitCode == 0) result.exitCode = cli::kExitFailed;
}

void SetUpMachine(const Script& script) {
  headless::Reset();
  headless::SetAdapter(script.ega ? graph::EGA : graph::VGA);
  if (script.mouse == MouseSetup::noDriver) headless::SetMouse(headless::Mouse::NoDriver);
  if (script.mouse == MouseSetup::noDevice) headless::SetMouse(headless::Mouse::NotAttached);
  if (script.freeMemorySet) headless::SetFreeMemory(script.freeMemory);
  ports::ResetSimulation();
  for (const PortSetup& port : script.ports) ports::Simulate(port.name, port.status, port.file);
}

}  // namespace

std::string FormatTextLine(const graph::TextRecord& t) {
  char head[160];
  std::snprintf(head, sizeof head, "%d %d %d %s %s %d %s %s ", t.x, t.y, t.color, FontName(t.font),
                DirectionName(t.direction), t.size, HorizName(t.horiz), VertName(t.vert));
  return head + t.text + '\n';
}

std::string FormatTextLog() {
  std::string out;
  for (const graph::TextRecord& t : headless::TextLog()) out += FormatTextLine(t);
  return out;
}

RunResult RunScript(const Script& script, const std::string& finalPng, bool streamTexts) {
  SetUpMachine(script);
  if (streamTexts) {
    bool hasTexts = false;
    for (const Command& c : script.commands) hasTexts = hasTexts || c.kind == Command::Kind::texts;
    textStream.Start(hasTexts);
  }
  std::size_t next = 0;
  ui::waitHook = Feeder(script, next);
  RunResult result;
  try {
    result.exitCode = app::RunProgram();
    CheckScriptUsedUp(script, next, result);
  } catch (const headless::RunEnded&) {
    result.exitCode = 0;
    std::string reason;
    if (!finalPng.empty() && !headless::WritePng(finalPng, &reason)) {
      result.exitCode = cli::kExitFailed;
      result.error = reason;
    }
  } catch (const CommandFailed& failed) {
    result.exitCode = cli::kExitFailed;
    result.errorLine = failed.line;
    result.error = failed.message;
  }
  ui::waitHook = nullptr;
  textStream.Stop();
  if (!script.ports.empty()) ports::ResetSimulation();
  return result;
}

}  // namespace sim
