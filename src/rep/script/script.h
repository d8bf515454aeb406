#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib/types.h"
#include "rep/script/lexer.h"
#include "rep/script/output.h"
#include "rep/script/source.h"

// The report script language: compile a template or code item into a checked program, run it
// into an output buffer.
//
//   vix::script::SourceItem item{"report.pas", bytes, vix::script::SourceKind::Template};
//   auto compiled = vix::script::Compile(item, {.include = handler});
//   if (!compiled.ok()) ... compiled.messages ...
//   vix::script::OutputBuffer out;
//   auto run = vix::script::Run(*compiled.program, out, {.cancel = ..., .clock = ...});
//
// The library has no access of its own to the database, files, processes, the network or the
// environment: a script reaches the system only through what its host hands in here.
namespace vix::script {

class Program;
class HostUnit;

// A unit the host resolves by name (`uses`; the name as written, dotted): its source (a code
// item named like the unit), or nothing ("unit \"X\" not found").
using NeedUnitHandler = std::function<std::optional<QByteArray>(const QString& unitName)>;
// A resource a script asks for by name; the answer is not used yet.
using ResourceHandler = std::function<void(const QString& name)>;

// An enumeration the host declares: its members are known to scripts by plain name and by
// "Type.Member", like a script's own enumeration.
struct HostEnum {
  QString name;
  QStringList members;
};

struct CompileOptions {
  IncludeHandler include;    // "{$I name}" and "{$F name}"
  NeedUnitHandler needUnit;  // "uses": asked once per unit and program
  ResourceHandler resource;  // not asked yet
  std::vector<HostEnum> enums;
  // Units the host declares (host.h), found by "uses" before the need-unit handler.
  std::vector<std::shared_ptr<const HostUnit>> units;
};

struct CompileResult {
  std::shared_ptr<const Program> program;  // nullptr when there are messages
  QList<Message> messages;                 // every compile error, in source order, at most 100
  bool ok() const { return program != nullptr; }
};

// Reads, parses and checks `main` and what it includes. Never throws for faults of the
// source: they are the messages. An exception of the include handler passes through.
CompileResult Compile(const SourceItem& main, const CompileOptions& options = {});

struct RunOptions {
  // Asked at least every 10 000 statements; true stops the run with "run cancelled".
  std::function<bool()> cancel;
  // "Now" for Now and Date (days since 1899-12-30, local time). Without a clock those two
  // stop the run with an error.
  std::function<TDateTime()> clock;
  // The most bytes of strings and array elements a run may create in all (counted as they
  // are made, not as they are freed); 0 for no bound. A run that passes it stops with
  // "allocation limit exceeded". For fuzzing and untrusted scripts.
  std::uint64_t allocationLimit = 0;
  // The most bytes the program's memory may grow by during the run (its resident size over
  // the size at the start); 0 for no bound. Checked whenever the run has made another
  // MemoryCheckBytes of strings and arrays, and before it makes one of that size or more,
  // so a run stops before it takes what it may not. A run that passes it stops with
  // "memory limit exceeded", which no `except` part catches.
  std::uint64_t memoryLimit = 0;
  static constexpr std::uint64_t MemoryCheckBytes = std::uint64_t(8) << 20;
  // The most bytes of the thread's stack the run may use before it stops with "stack
  // overflow" (besides the bound of 1000 nested calls).
  std::size_t stackLimit = std::size_t(4) * 1024 * 1024;
};

struct RunResult {
  QList<Message> messages;           // empty when the program ran to its end
  bool memoryLimitExceeded = false;  // stopped by RunOptions::memoryLimit
  bool ok() const { return messages.isEmpty(); }
};

// Runs `program` from its start, appending its output to `out` (what was written before an
// error stays). A run-time error ends the run and is the one message; running out of memory
// is the message "out of memory" at the statement that ran last. An exception of the cancel
// callback or the clock passes through.
RunResult Run(const Program& program, OutputBuffer& out, const RunOptions& options = {});

// The language's version, as reports ask for it.
inline QString VersionText() { return QStringLiteral("2.0"); }

}  // namespace vix::script
