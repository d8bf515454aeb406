// The report script interpreter against Lua 5.4 (embedded through liblua, where installed)
// and plain C++, on four workloads:
//   Loop     1 000 000 turns of integer arithmetic
//   Append   a string of 100 000 pieces built by appends (Lua: table.concat)
//   Calls    1 000 000 calls of a small function
//   Fib      a recursive fib(25) (242 785 calls of a function that calls itself twice)
//   Table    a 100 000-row HTML table from an array of records through Format and HtmlEncode
// and the compilation of a 2 000-line script; of classes:
//   Virtual   1 000 000 virtual method calls through a base-class variable (Lua: a method
//             found through two metatables)
//   Property  1 000 000 property reads (Lua: a field of an object table)
//   HostCache 100 000 calls of a host method answered from the run's object cache (C++: the
//             same lookups in the same kind of cache) Scripts are compiled (Lua: loaded) once; the
// timed part is the run. Counters: the output's bytes, where there is output.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "rep/script/host.h"
#include "rep/script/script.h"

#ifdef VIX_BENCH_LUA
#include <lua.hpp>
#endif

namespace {

using namespace vix::script;

// s is read before any assignment, so the script relies on a declared Integer starting at 0. The
// sum ends near 8.3e11, past 32 bits, so the C++ loop needs std::int64_t for the same result.
const char* const kLoop =
    "var s, i: Integer;\n"
    "for i := 1 to 1000000 do s := s + i * 2 - i div 3;\n"
    "Print(s);\n";

// Only the length is printed: 100 000 pieces of 5 characters give 500000. The bytes counter
// therefore shows the size of that number, not of the string built.
const char* const kAppend =
    "var s: String; var i: Integer;\n"
    "for i := 1 to 100000 do s := s + 'piece';\n"
    "Print(Length(s));\n";

// The sum is 500000500000, again past 32 bits. The function body is one addition, so nearly all
// the time beyond kLoop's kind of work is the call itself.
const char* const kCalls =
    "function Add(a, b: Integer): Integer;\n"
    "begin\n"
    "  Result := a + b;\n"
    "end;\n"
    "var s, i: Integer;\n"
    "for i := 1 to 1000000 do s := Add(s, i);\n"
    "Print(s);\n";

// Prints 75025. Both recursive calls sit in one expression, so the first result must survive the
// second call.
const char* const kFib =
    "function Fib(n: Integer): Integer;\n"
    "begin\n"
    "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
    "end;\n"
    "Print(Fib(25));\n";

// Each name holds '<', '>' and '&', so HtmlEncode has something to replace in every row. Row 41,
// for example, has 41 mod 40 = 1 hours and the rate 41 / 7, printed as 5.86. Filling the array is
// part of the timed run, as it is in the C++ and Lua tables.
const char* const kTable =
    "type TRow = record name: String; hours: Integer; rate: Float; end;\n"
    "var rows: array of TRow;\n"
    "SetLength(rows, 100000);\n"
    "for var i := 0 to High(rows) do begin\n"
    "  rows[i].name := 'Mari <' + IntToStr(i) + '> & Co';\n"
    "  rows[i].hours := i mod 40;\n"
    "  rows[i].rate := i / 7;\n"
    "end;\n"
    "Print('<table>');\n"
    "for var r in rows do\n"
    "  Print(Format('<tr><td>%s</td><td class=\"num\">%d</td><td>%.2f</td></tr>', [HtmlEncode(r.name), r.hours, "
    "r.rate]));\n"
    "Print('</table>');\n";

// Compiles a source that is part of this benchmark. A compile error means the constant itself is
// broken, so the messages go to stderr and the whole process aborts instead of one benchmark being
// skipped.
std::shared_ptr<const Program> Compiled(const char* source) {
  CompileResult c = Compile({QStringLiteral("bench"), QByteArray(source), SourceKind::Code});
  if (!c.ok()) {
    std::fprintf(stderr, "%s", qPrintable(MessagesText(c.messages)));
    std::abort();
  }
  return c.program;
}

// Compiles before the loop, so only Run and the life of its output buffer are timed. The library
// may call this function several times while it settles the iteration count; the source is then
// compiled again, still untimed.
void RunScript(benchmark::State& state, const char* source) {
  const auto program = Compiled(source);
  // Kept outside the loop because the buffer dies with each iteration; the counter reports the
  // size from the last run.
  qsizetype bytes = 0;
  for (auto _ : state) {
    OutputBuffer out;
    const RunResult r = Run(*program, out);
    if (!r.ok()) state.SkipWithError(qPrintable(MessagesText(r.messages)));
    bytes = out.bytes().size();
    benchmark::DoNotOptimize(out.bytes().constData());
  }
  state.counters["bytes"] = double(bytes);
}

void BM_ScriptLoop(benchmark::State& state) { RunScript(state, kLoop); }
void BM_ScriptAppend(benchmark::State& state) { RunScript(state, kAppend); }
void BM_ScriptCalls(benchmark::State& state) { RunScript(state, kCalls); }
void BM_ScriptTable(benchmark::State& state) { RunScript(state, kTable); }
void BM_ScriptFib(benchmark::State& state) { RunScript(state, kFib); }
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptFib)->Unit(benchmark::kMillisecond);

// A script of about 2 000 lines: routines with locals, loops, cases, records and templates
// of every kind of statement, each copy with its own names.
QByteArray LongScript() {
  // These two lines come first because every copy below uses TRec and total. Each copy adds 20
  // lines and the count is tested before a copy is added, so the text ends on a whole function: 2
  // + 100 * 20 = 2002 lines, F0 to F99. Recounting the line breaks each time costs nothing in the
  // results, since the text is built untimed.
  QByteArray s = "type TRec = record a: Integer; s: String; end;\nvar total: Integer;\n";
  for (int k = 0; s.count('\n') < 2000; ++k) {
    const QByteArray n = QByteArray::number(k);
    s += "function F" + n +
         "(x: Integer; const t: String = 'd'): String;\n"
         "var i, j: Integer; r: TRec; a: array of Integer;\n"
         "begin\n"
         "  Result := '';\n"
         "  SetLength(a, x + 1);\n"
         "  for i := 0 to High(a) do begin\n"
         "    a[i] := i * " +
         n +
         " mod 7;\n"
         "    if a[i] > 3 then Result := Result + t else Result += IntToStr(a[i]);\n"
         "  end;\n"
         "  j := 0;\n"
         "  while j < x do begin\n"
         "    case j mod 3 of\n"
         "      0: r.a := r.a + j;\n"
         "      1, 2: r.s := r.s + Format('%d;', [j]);\n"
         "    end;\n"
         "    Inc(j);\n"
         "  end;\n"
         "  total := total + r.a + Length(r.s);\n"
         "end;\n"
         "PrintLn(F" +
         n + "(3));\n";
  }
  return s;
}

// The text is only compiled, not run, so what its functions compute does not matter, only that
// they compile. The lines counter gives the real 2002, not the rounded number in the name.
void BM_ScriptCompile2000Lines(benchmark::State& state) {
  const QByteArray source = LongScript();
  for (auto _ : state) {
    // The result lives inside the loop, so freeing the compiled program is timed along with making
    // it.
    CompileResult c = Compile({QStringLiteral("bench"), source, SourceKind::Code});
    if (!c.ok()) state.SkipWithError(qPrintable(MessagesText(c.messages)));
    benchmark::DoNotOptimize(c.program.get());
  }
  state.counters["lines"] = double(source.count('\n'));
}
BENCHMARK(BM_ScriptCompile2000Lines)->Unit(benchmark::kMillisecond);

// b is declared as TBase but holds a TLeaf, so the call must be resolved by the object's class.
// The printed value shows which override ran: 2000000 for TLeaf.Step, while TMid.Step would give
// 1000000. Each call takes the previous result, so none can be dropped or reordered.
const char* const kVirtual =
    "type\n"
    "  TBase = class function Step(n: Integer): Integer; virtual; abstract; end;\n"
    "  TMid = class(TBase) function Step(n: Integer): Integer; override; end;\n"
    "  TLeaf = class(TMid) function Step(n: Integer): Integer; override; end;\n"
    "function TMid.Step(n: Integer): Integer; begin Result := n + 1; end;\n"
    "function TLeaf.Step(n: Integer): Integer; begin Result := n + 2; end;\n"
    "var b: TBase := TLeaf.Create;\n"
    "var s, i: Integer;\n"
    "for i := 1 to 1000000 do s := b.Step(s);\n"
    "Print(s);\n";

// The property reads straight from FValue with no getter function, so this measures property
// access without a script call. Prints 3000000.
const char* const kProperty =
    "type TItem = class FValue: Integer; property Value: Integer read FValue; end;\n"
    "var o := TItem.Create;\n"
    "o.FValue := 3;\n"
    "var s, i: Integer;\n"
    "for i := 1 to 1000000 do s := s + o.Value;\n"
    "Print(s);\n";

void BM_ScriptVirtual(benchmark::State& state) { RunScript(state, kVirtual); }
void BM_ScriptProperty(benchmark::State& state) { RunScript(state, kProperty); }
BENCHMARK(BM_ScriptVirtual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptProperty)->Unit(benchmark::kMillisecond);

// A host unit whose Find answers one object per identity from the run's object cache.
std::shared_ptr<HostUnit> CacheUnit() {
  // The unit's name must match the "uses Bench.Cache" of the script in BM_ScriptHostCache.
  auto unit = std::make_shared<HostUnit>(QStringLiteral("Bench.Cache"));
  // Registered without methods: Find needs the class only as its result type, and the script only
  // compares the result with nil.
  unit->addClass(QStringLiteral("TBO"));
  unit->addClass(QStringLiteral("TDb"))
      .method(QStringLiteral("Find"), {{QStringLiteral("Id"), QStringLiteral("Integer")}}, QStringLiteral("TBO"),
              [](HostCall& c) {
                // The cell must be taken by reference: the new object is written through it into
                // the cache, and with a copy every call would miss and create another object. A
                // cell that does not yet hold an object marks the first request for that identity.
                Value& cell = c.cached(QStringLiteral("TBO"), c.arg(0).i());
                if (cell.kind() != VKind::Object) cell = c.newObject(QStringLiteral("TBO"), nullptr);
                return cell;
              });
  // Gives the script the object on which it calls Find. It carries nullptr because Find works from
  // the call's argument and cache alone.
  unit->global(QStringLiteral("Db"), QStringLiteral("TDb"),
               [](HostCall& c) { return c.newObject(QStringLiteral("TDb"), nullptr); });
  return unit;
}

void BM_ScriptHostCache(benchmark::State& state) {
  CompileOptions options;
  // The unit has to be known to the compiler, not just to the run, so this benchmark calls Compile
  // itself instead of going through Compiled.
  options.units = {CacheUnit()};
  // i mod 100 + 1 gives the identities 1 to 100: i = 99 asks for 100, and i = 100 for 1 again.
  // With a cache that starts empty, a run creates 100 objects and answers the other 99 900 calls
  // from the cache. Prints 100000.
  CompileResult c = Compile({QStringLiteral("bench"),
                             "uses Bench.Cache; var n, i: Integer;\n"
                             "for i := 1 to 100000 do if Db.Find(i mod 100 + 1) <> nil then Inc(n);\n"
                             "Print(n);\n",
                             SourceKind::Code},
                            options);
  if (!c.ok()) {
    state.SkipWithError(qPrintable(MessagesText(c.messages)));
    return;
  }
  for (auto _ : state) {
    OutputBuffer out;
    const RunResult r = Run(*c.program, out);
    if (!r.ok()) state.SkipWithError(qPrintable(MessagesText(r.messages)));
    benchmark::DoNotOptimize(out.bytes().constData());
  }
}
BENCHMARK(BM_ScriptHostCache)->Unit(benchmark::kMillisecond);

// --- plain C++ ---

void BM_CppLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::int64_t s = 0;
    for (std::int64_t i = 1; i <= 1000000; ++i) {
      // Forces i to exist as a real value on each turn; otherwise the compiler could replace the
      // loop with a formula or vectorize it, and there would be no loop left to compare.
      benchmark::DoNotOptimize(i);
      s = s + i * 2 - i / 3;
    }
    benchmark::DoNotOptimize(s);
  }
}

// The string starts empty in each iteration with nothing reserved, so the reallocations on the way
// to 500 000 bytes are timed too.
void BM_CppAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int i = 1; i <= 100000; ++i) s += "piece";
    benchmark::DoNotOptimize(s.data());
  }
}

// Must stay out of line: once inlined, the million calls would become a plain sum that the
// compiler can work out without looping.
[[gnu::noinline]] std::int64_t Add(std::int64_t a, std::int64_t b) { return a + b; }

void BM_CppCalls(benchmark::State& state) {
  for (auto _ : state) {
    std::int64_t s = 0;
    for (std::int64_t i = 1; i <= 1000000; ++i) s = Add(s, i);
    benchmark::DoNotOptimize(s);
  }
}

void BM_CppTable(benchmark::State& state) {
  struct Row {
    std::string name;
    int hours;
    double rate;
  };
  for (auto _ : state) {
    std::vector<Row> rows(100000);
    // The same rows as the script's, built again in each iteration.
    for (int i = 0; i < 100000; ++i) rows[i] = {"Mari <" + std::to_string(i) + "> & Co", i % 40, i / 7.0};
    std::string out = "<table>";
    // The longest row, number 99999, needs 85 characters: 48 of markup, 27 of encoded name, 2 of
    // hours and 8 of rate (14285.57). snprintf cuts off what does not fit, so longer names or more
    // markup need a larger buffer.
    char buf[256];
    for (const Row& r : rows) {
      std::string name;
      // Working character by character means the '&' of an entity just written is not escaped
      // again. Row 0 becomes "Mari &lt;0&gt; &amp; Co". The five characters are the ones in
      // kLuaTable's escapes.
      for (char c : r.name) {
        switch (c) {
          case '&':
            name += "&amp;";
            break;
          case '<':
            name += "&lt;";
            break;
          case '>':
            name += "&gt;";
            break;
          case '"':
            name += "&quot;";
            break;
          case '\'':
            name += "&#39;";
            break;
          default:
            name += c;
        }
      }
      std::snprintf(buf, sizeof buf, "<tr><td>%s</td><td class=\"num\">%d</td><td>%.2f</td></tr>", name.c_str(),
                    r.hours, r.rate);
      out += buf;
    }
    out += "</table>";
    benchmark::DoNotOptimize(out.data());
  }
}
// The host cache's lookups alone: 100 000 finds of (class name, identity) in a hash of
// 100 objects.
void BM_CppHostCache(benchmark::State& state) {
  const QString cls = QStringLiteral("TBO");
  for (auto _ : state) {
    // A new cache for each iteration, so the first 100 lookups insert and the remaining 99 900
    // find.
    QHash<QPair<QString, std::int64_t>, Value> cache;
    std::int64_t n = 0;
    for (std::int64_t i = 1; i <= 100000; ++i) {
      // Folding the class name for every lookup is part of the measured cost. operator[] inserts a
      // default Value for a missing key, and the kind test below recognizes it as not yet filled.
      Value& cell = cache[{cls.toCaseFolded(), i % 100 + 1}];
      if (cell.kind() != VKind::Object) cell = Value::Heap(VKind::Object, new ArrayObj);
      if (cell.heap()) ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_CppHostCache)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CppLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppTable)->Unit(benchmark::kMillisecond);

// --- Lua 5.4 ---
#ifdef VIX_BENCH_LUA

const char* const kLuaLoop =
    "local s = 0\n"
    "for i = 1, 1000000 do s = s + i * 2 - i // 3 end\n"
    "return s\n";

// Lua strings are immutable, so appending with ".." would copy the whole string on every turn;
// collecting the pieces and joining them once avoids that. Returns 500000.
const char* const kLuaAppend =
    "local t = {}\n"
    "for i = 1, 100000 do t[#t + 1] = 'piece' end\n"
    "return #table.concat(t)\n";

const char* const kLuaCalls =
    "local function add(a, b) return a + b end\n"
    "local s = 0\n"
    "for i = 1, 1000000 do s = add(s, i) end\n"
    "return s\n";

// "local function" puts the name in scope inside its own body, which the recursion needs; "local
// fib = function" would look for a global fib instead.
const char* const kLuaFib =
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
    "return fib(25)\n";

// Rows are numbered from 0 but stored from index 1, so that ipairs visits all of them. The
// parentheses around gsub keep the string and drop its second result, the number of replacements.
// In the pattern, the C++ literal's \\' reaches Lua as \', a quote inside a quoted string.
const char* const kLuaTable =
    "local rows = {}\n"
    "for i = 0, 99999 do rows[i + 1] = {name = 'Mari <' .. i .. '> & Co', hours = i % 40, rate = i / 7} end\n"
    "local escapes = {['&'] = '&amp;', ['<'] = '&lt;', ['>'] = '&gt;', ['\"'] = '&quot;', [\"'\"] = '&#39;'}\n"
    "local function encode(s) return (s:gsub('[&<>\"\\']', escapes)) end\n"
    "local out = {'<table>'}\n"
    "for _, r in ipairs(rows) do\n"
    "  out[#out + 1] = string.format('<tr><td>%s</td><td class=\"num\">%d</td><td>%.2f</td></tr>', encode(r.name), "
    "r.hours, r.rate)\n"
    "end\n"
    "out[#out + 1] = '</table>'\n"
    "return #table.concat(out)\n";

// Loads the chunk once and leaves it at the bottom of the stack for all iterations. They share one
// state, so garbage from one iteration may be collected during a later one.
void RunLua(benchmark::State& state, const char* source) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  if (luaL_loadstring(L, source) != LUA_OK) {
    // The message belongs to the Lua state, so it has to be handed over before lua_close.
    state.SkipWithError(lua_tostring(L, -1));
    lua_close(L);
    return;
  }
  for (auto _ : state) {
    // lua_pcall removes the function it calls, so a copy is pushed and the loaded chunk stays for
    // the next iteration.
    lua_pushvalue(L, -1);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(L, -1));
      // SkipWithError does not leave the loop by itself; after the break, lua_close still frees
      // the state.
      break;
    }
    benchmark::DoNotOptimize(lua_tointeger(L, -1));
    // Removes the result so that the chunk is on top again; the next lua_pushvalue would otherwise
    // copy the number instead of the chunk.
    lua_pop(L, 1);
  }
  lua_close(L);
}

// b is an empty table, so each lookup of step misses there and goes through its metatable to Leaf,
// which has its own step and hides Mid's. Returns 2000000, as kVirtual prints.
const char* const kLuaVirtual =
    "local Base = {} Base.__index = Base\n"
    "local Mid = setmetatable({}, Base) Mid.__index = Mid\n"
    "function Mid:step(n) return n + 1 end\n"
    "local Leaf = setmetatable({}, Mid) Leaf.__index = Leaf\n"
    "function Leaf:step(n) return n + 2 end\n"
    "local b = setmetatable({}, Leaf)\n"
    "local s = 0\n"
    "for i = 1, 1000000 do s = b:step(s) end\n"
    "return s\n";

// value is stored in o itself, so the read succeeds there and the metatable is not consulted.
const char* const kLuaProperty =
    "local Item = {} Item.__index = Item\n"
    "local o = setmetatable({value = 3}, Item)\n"
    "local s = 0\n"
    "for i = 1, 1000000 do s = s + o.value end\n"
    "return s\n";

void BM_LuaVirtual(benchmark::State& state) { RunLua(state, kLuaVirtual); }
void BM_LuaProperty(benchmark::State& state) { RunLua(state, kLuaProperty); }
BENCHMARK(BM_LuaVirtual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaProperty)->Unit(benchmark::kMillisecond);

void BM_LuaLoop(benchmark::State& state) { RunLua(state, kLuaLoop); }
void BM_LuaAppend(benchmark::State& state) { RunLua(state, kLuaAppend); }
void BM_LuaCalls(benchmark::State& state) { RunLua(state, kLuaCalls); }
void BM_LuaTable(benchmark::State& state) { RunLua(state, kLuaTable); }
void BM_LuaFib(benchmark::State& state) { RunLua(state, kLuaFib); }
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaFib)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
