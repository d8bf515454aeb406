#include <QByteArray>
#include <QString>

#include "fuzzcheck.h"
#include "rep/script/script.h"

// The report script language: compile and run of any text. Input: byte 0 picks the item's
// kind (even: code, odd: template), the rest is the item. "{$I inc}" and "{$F inc}" find a
// small item; other includes are missing. The unit "U" is a small unit, the unit "Fuzz" the
// input itself read as a unit. A run has a statement budget (the cancel callback
// answers true on its 40th question), an allocation bound, an output bound and the stack bound.
// What must hold: compiling and running never crash or hang; a compilation gives a program or
// at most 100 messages, each placed at a line and column from 1; a run gives at most one
// message; the output stays within its bound; a program runs twice to the same output and
// messages.
namespace {

using namespace vix::script;

struct Outcome {
  QByteArray output;
  QString messages;
};

Outcome RunOnce(const Program& program) {
  OutputBuffer out(1 << 20);
  RunOptions options;
  int asked = 0;
  options.cancel = [&asked] { return ++asked >= 40; };
  options.clock = [] { return 45000.5; };
  options.allocationLimit = 64u << 20;
  const RunResult r = Run(program, out, options);
  FUZZ_CHECK(r.messages.size() <= 1);
  FUZZ_CHECK(out.bytes().size() <= out.limit());
  return {out.bytes(), MessagesText(r.messages)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const SourceKind kind = data[0] % 2 ? SourceKind::Template : SourceKind::Code;
  const QByteArray source = vix::fuzz::Bytes(data + 1, size - 1);
  CompileOptions options;
  options.include = [](const QString& name) -> std::optional<QByteArray> {
    if (name.compare(QLatin1String("inc"), Qt::CaseInsensitive) == 0)
      return QByteArray("var incValue := 7; <?pas= 1 ?>");
    return std::nullopt;
  };
  options.needUnit = [source](const QString& name) -> std::optional<QByteArray> {
    if (name.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0)
      return QByteArray(
          "unit U; interface function F(n: Integer): Integer; implementation "
          "function F(n: Integer): Integer; begin Result := n * 2; end; "
          "initialization Print('i'); finalization Print('f'); end.");
    if (name.compare(QLatin1String("Fuzz"), Qt::CaseInsensitive) == 0) return source;
    return std::nullopt;
  };
  const CompileResult c = Compile({QStringLiteral("fuzz"), source, kind}, options);
  FUZZ_CHECK(c.ok() == c.messages.isEmpty());
  FUZZ_CHECK(c.messages.size() <= 100);
  for (const Message& m : c.messages) FUZZ_CHECK(m.line >= 1 && m.column >= 1 && !m.text.isEmpty());
  if (!c.ok()) return 0;
  const Outcome first = RunOnce(*c.program);
  const Outcome second = RunOnce(*c.program);
  FUZZ_CHECK(first.output == second.output);
  FUZZ_CHECK(first.messages == second.messages);
  return 0;
}
