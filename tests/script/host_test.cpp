#include "rep/script/host.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "lib/exception.h"
#include "rep/script/classes.h"
#include "rep/script/script.h"

// Host units: a test unit declaring what the report units declare (enumerations, classes
// deriving from classes, abstract methods that host subclasses override, defaults, read-only
// properties, class constants, array types, functions and global objects).
namespace vix::script::test {
namespace {

struct Thing {
  explicit Thing(std::int64_t h, int* alive) : handle(h), alive(alive) { ++*alive; }
  ~Thing() { --*alive; }
  std::int64_t handle;
  int* alive;
};

struct Host {
  int alive = 0;
  QString seenMethod;
  std::shared_ptr<HostUnit> unit = std::make_shared<HostUnit>(QStringLiteral("Test.Host"));

  Host() {
    unit->enumeration(QStringLiteral("TColor"), {QStringLiteral("clRed"), QStringLiteral("clBlue")});
    HostClass& base = unit->addClass(QStringLiteral("TBase"));
    base.constructor(QStringLiteral("Create"), {{QStringLiteral("Handle"), QStringLiteral("Integer")}},
                     [this](HostCall& c) {
                       c.setHost(c.self(), std::make_shared<Thing>(c.arg(0).i(), &alive));
                       return Value();
                     });
    base.method(QStringLiteral("GetKind"), {}, QStringLiteral("Integer"), nullptr, HostMethodKind::Abstract);
    base.method(QStringLiteral("GetHandle"), {}, QStringLiteral("Integer"), [](HostCall& c) {
      auto t = c.host<Thing>(c.self());
      return Value::Int(t ? t->handle : 0);
    });
    base.property(QStringLiteral("Handle"), QStringLiteral("Integer"), QStringLiteral("GetHandle"));
    base.constant(QStringLiteral("Version"), QStringLiteral("Integer"), Value::Int(1));
    HostClass& user = unit->addClass(QStringLiteral("TUser"), QStringLiteral("TBase"));
    user.method(
        QStringLiteral("GetKind"), {}, QStringLiteral("Integer"), [](HostCall&) { return Value::Int(24); },
        HostMethodKind::Override);
    unit->arrayOf(QStringLiteral("TBase"));
    HostClass& db = unit->addClass(QStringLiteral("TDatabase"));
    db.method(QStringLiteral("Find"),
              {{QStringLiteral("Id"), QStringLiteral("Integer")},
               {QStringLiteral("Day"), QStringLiteral("Integer"), Value::Int(-693594)},
               {QStringLiteral("Like"), QStringLiteral("TBase"), NilValue()},
               {QStringLiteral("Color"), QStringLiteral("TColor"), std::nullopt, QStringLiteral("TColor.clBlue")}},
              QStringLiteral("TBase"), [this](HostCall& c) {
                seenMethod = c.method();
                if (c.arg(0).i() < 0) throw vix::Exception(QStringLiteral("Tundmatu id (%1)").arg(c.arg(0).i()));
                if (c.arg(0).i() == 0) return NilValue();
                Value& cell = c.cached(QStringLiteral("TUser"), c.arg(0).i());
                if (cell.kind() != VKind::Object)
                  cell = c.newObject(QStringLiteral("TUser"), std::make_shared<Thing>(c.arg(0).i(), &alive));
                Print(c);
                return cell;
              });
    db.method(QStringLiteral("All"), {}, QStringLiteral("TArrayOfTBase"), [this](HostCall& c) {
      std::vector<Value> items;
      for (int k = 1; k <= 3; ++k)
        items.push_back(c.newObject(QStringLiteral("TUser"), std::make_shared<Thing>(k, &alive)));
      return HostCall::newArray(std::move(items));
    });
    unit->global(QStringLiteral("Db"), QStringLiteral("TDatabase"), [this](HostCall& c) {
      return c.newObject(QStringLiteral("TDatabase"), std::make_shared<Thing>(0, &alive));
    });
  }
  static void Print(HostCall&) {}

  QString run(const QByteArray& script, QString* messages = nullptr) {
    CompileOptions options;
    options.units = {unit};
    const CompileResult c = Compile({QStringLiteral("main"), script, SourceKind::Code}, options);
    if (!c.ok()) {
      QString m;
      for (const Message& msg : c.messages) m += msg.toString() + QLatin1Char('\n');
      if (messages) *messages = m;
      return {};
    }
    OutputBuffer out;
    const RunResult r = Run(*c.program, out);
    if (messages)
      for (const Message& msg : r.messages) *messages += msg.toString();
    return QString::fromUtf8(out.bytes());
  }
};

TEST(ScriptHost, ClassesMethodsDefaultsEnumerationsAndArrays) {
  Host h;
  const QString out = h.run(
      "uses Test.Host;\n"
      "var u: TBase := TUser.Create(7);\n"
      "PrintLn(u.GetKind); PrintLn(u.Handle); PrintLn(TBase.Version); PrintLn(u.Version);\n"
      "PrintLn(u is TUser);\n"
      "PrintLn(Db.Find(5).Handle);\n"
      "PrintLn(Db.Find(5, 0, nil, clRed) = Db.Find(5));\n"
      "PrintLn(Db.Find(6, -693594, u, TColor.clBlue) = Db.Find(5));\n"
      "PrintLn(Db.Find(0) = nil);\n"
      "var all: TArrayOfTBase := Db.All;\n"
      "for var b in all do Print(b.Handle);\n");
  EXPECT_EQ(out.toStdString(), "24\n7\n1\n1\nTrue\n5\nTrue\nFalse\nTrue\n123");
  EXPECT_EQ(h.seenMethod, QStringLiteral("TDatabase.Find"));
  // The global object and every object made are released when the run ends.
  EXPECT_EQ(h.alive, 0);
}

TEST(ScriptHost, AbstractHostMethodCalledOnTheBaseClass) {
  Host h;
  QString messages;
  h.run("uses Test.Host; PrintLn(TBase.Create(1).GetKind);", &messages);
  EXPECT_EQ(messages, QStringLiteral("main:1:41: runtime error: abstract method TBase.GetKind called"));
}

TEST(ScriptHost, CallbackErrorsAreScriptExceptions) {
  Host h;
  QString messages;
  const QString out = h.run(
      "uses Test.Host;\n"
      "try Db.Find(-3); except on E: Exception do PrintLn(E.Message); end;\n"
      "Db.Find(-4);\n",
      &messages);
  EXPECT_EQ(out, QStringLiteral("Tundmatu id (-3)\n"));
  EXPECT_EQ(messages, QStringLiteral("main:3:4: runtime error: Tundmatu id (-4)"));
}

TEST(ScriptHost, MembersFollowTheUnitUntilCompiling) {
  Host h;
  QString messages;
  h.run("uses Test.Host; PrintLn(Db.Count);", &messages);
  EXPECT_EQ(messages, QStringLiteral("main:1:28: error: TDatabase has no member \"Count\"\n"));
  h.unit->findClass(QStringLiteral("TDatabase"))
      ->method(QStringLiteral("Count"), {}, QStringLiteral("Integer"), [](HostCall&) { return Value::Int(42); });
  EXPECT_EQ(h.run("uses Test.Host; PrintLn(Db.Count);"), QStringLiteral("42\n"));
}

}  // namespace
}  // namespace vix::script::test
