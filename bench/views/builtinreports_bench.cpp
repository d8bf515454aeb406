// The program's HTML reports "Kasutaja süsteemi sisenemised" (1001) over 100 000 connection
// rows and "Graafikus tehtud muutused" (1002) over 100 000 schedule log rows, from the
// engine's compile to the written page, against fetching the same rows through vix::fb and
// writing the same HTML in C++.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/timefmt.h"
#include "model/boreport.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "rep/engine.h"
#include "rep/param.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "reports/builtinreports.h"
#include "reports/noxreportmanager.h"
#include "support/dmsession.h"
#include "support/filleddb.h"
#include "support/size.h"
#include "views/reports/dwsqorquery.h"

namespace qor::bench {
namespace {

int Rows() { return Sized(100000, 200); }

// Users 20..29; contract 800 of person 700; connections of 1 January 2001, a login and a
// logout each (every tenth without its logout); schedule changes of contract 800 on
// 1 January 2024 by user 20, the three operations in turn.
void Fill(vix::fb::Attachment& att) {
  vix::fb::Transaction tr(att);
  for (const char* sql : {"INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (700, 'Ants', 'Tamm')",
                          "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (800, 700, 45292, 'L1')",
                          "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (900, 800, 45292)",
                          "EXECUTE BLOCK AS DECLARE i INTEGER = 20; BEGIN WHILE (i < 30) DO BEGIN "
                          "INSERT INTO SYS_User (UID, UserName) VALUES (:i, 'KASUTAJA' || :i); i = i + 1; END END"}) {
    vix::fb::Statement st(tr, QString::fromLatin1(sql));
    st.execute();
  }
  const int rows = Rows();
  {
    vix::fb::Statement st(
        tr,
        QStringLiteral("EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; DECLARE t TIMESTAMP; BEGIN "
                       "WHILE (i < n) DO BEGIN "
                       "t = DATEADD(i * 500 MILLISECOND TO TIMESTAMP '2001-01-01 00:00:00'); "
                       "INSERT INTO LOG_InOut (UserID, ClientIP, ConID, Olek, Rem_Prc, Hetk) "
                       "VALUES (20 + MOD(:i / 2, 10), '10.0.0.' || MOD(:i, 250), 100000 + :i / 2, 1, 'qor.exe', :t); "
                       "IF (MOD(i / 2, 10) <> 9) THEN "
                       "INSERT INTO LOG_InOut (UserID, ClientIP, ConID, Olek, Rem_Prc, Hetk) "
                       "VALUES (20 + MOD(:i / 2, 10), NULL, 100000 + :i / 2, 0, NULL, DATEADD(250 MILLISECOND TO :t)); "
                       "i = i + 2; END END"));
    st.setInt(0, rows);
    st.execute();
  }
  {
    vix::fb::Statement st(
        tr, QStringLiteral("EXECUTE BLOCK (n INTEGER = ?) AS DECLARE i INTEGER = 0; BEGIN WHILE (i < n) DO BEGIN "
                           "INSERT INTO SYS_Log_Graafik (UID, Muudetud, Kasutaja, Toiming, GrItem, Tooleping, "
                           "Kuupaev, TooliikID, AlgMinut, Kestus) VALUES (:i + 1, DATEADD(:i SECOND TO TIMESTAMP "
                           "'2024-01-02 00:00:00'), 'KASUTAJA20', DECODE(MOD(:i, 3), 0, 'I', 1, 'U', 'D'), "
                           "100 + :i / 3, 800, 45292, DECODE(MOD(:i, 2), 0, 32, 33), 480 + MOD(:i, 60), 60); "
                           "i = i + 1; END END"));
    st.setInt(0, rows);
    st.execute();
  }
  tr.commit();
}

vix::test::TestDatabase& Db() {
  return FilledDatabase<Fill>(QStringLiteral("EXECUTE PROCEDURE SYS_GrantAdministrator;\n"));
}

// Pages into a temporary folder; nothing opened.
struct PageOutput final : vix::rep::IReportOutput {
  QString OutputFileName(const QString& extension) override {
    return dir.filePath(QStringLiteral("page%1.%2").arg(++count).arg(extension));
  }
  void AddTempFile(const QString& fileName) override { QFile::remove(fileName); }
  QString ViewerPath(const QString&) override { return {}; }
  void OpenReportFile(const QString&, const QString&) override {}
  void ShowMessage(const QString& text) override { throw vix::Exception(text); }
  QTemporaryDir dir;
  int count = 0;
};

struct Reports {
  Reports() : session(Db().params().database), manager(std::make_shared<TVIXNOXReportManager>(session.dm)) {
    InstallQORQueryUnit(*manager);
    RegisterBuiltInReports(*manager, nullptr);
  }
  void Run(int id, const std::function<void(TBOReport&)>& fill) {
    auto report = vix::opf::GetBOOf<TBONOXReport>(*session.dm, id);
    fill(*report);
    auto engine = manager->CreateEngine(vix::rep::TReportEngine::reDWS);
    engine->SetOutput(&output);
    vix::rep::TReportParamValues window;
    window.Size = 10;
    vix::rep::TQueryData data;
    data.DataManager = session.dm.get();
    data.ParamWindow = &window;
    engine->Run(report, data);
  }
  test::DmSession session;
  std::shared_ptr<TVIXNOXReportManager> manager;
  PageOutput output;
};

void Set(TBOReport& report, const char* name, const vix::opf::TVariant& value) {
  report.FindParam(QString::fromLatin1(name))->Value = value;
}

void BM_LoginReport_Script(benchmark::State& state) {
  Reports r;
  for (auto _ : state)
    r.Run(1001, [](TBOReport& report) {
      Set(report, "Alates", vix::opf::TVariant::OfDate(36892));
      Set(report, "Kuni", vix::opf::TVariant::OfDate(36892 + 3));
    });
  state.SetItemsProcessed(state.iterations() * Rows());
}

void BM_ChangeReport_Script(benchmark::State& state) {
  Reports r;
  for (auto _ : state)
    r.Run(1002, [](TBOReport& report) {
      Set(report, "Tootaja", vix::opf::TVariant(std::int32_t{800}));
      report.FindParam(QStringLiteral("Tootaja"))->BOClassGUID = vix::opf::BOClassGUID(2);  // as the launch reads it
      Set(report, "Alates", vix::opf::TVariant::OfDate(45292));
      Set(report, "Kuni", vix::opf::TVariant::OfDate(45292));
    });
  state.SetItemsProcessed(state.iterations() * Rows());
}

QString Encode(const QString& s) { return s.toHtmlEscaped(); }
QString Key(double v) { return QString::number(v, 'g', 17); }

// The same page as report 1001, fetched and written in C++.
void BM_LoginReport_Cpp(benchmark::State& state) {
  auto& db = Db();
  QTemporaryDir dir;
  const vix::lib::TFormatSettings fs = vix::lib::FormatSettings();
  for (auto _ : state) {
    QFile file(dir.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write");
    QTextStream out(&file);
    vix::fb::Transaction tr(db.attachment(), vix::fb::TrMode::ReadOnly);
    QHash<int, QString> names;
    {
      vix::fb::Statement u(tr, QStringLiteral("select UID, UserName from SYS_User"));
      u.execute();
      while (u.fetch()) names.insert(u.asInt(0), u.asText(1).trimmed());
    }
    vix::fb::Statement st(tr, QStringLiteral("select UserID, ClientIP, ConID, Olek, Rem_Prc, Hetk from LOG_InOut\r\n"
                                             "where(? <= Hetk)and(Hetk < ?)\r\norder by UserID, ConID, Olek DESC"));
    st.setTimestamp(0, 36892);
    st.setTimestamp(1, 36892 + 4);
    st.execute();
    out << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head><title>Kasutaja süsteemi sisenemised"
           "</title></head><body>\n";
    bool started = false, waiting = false;
    int user = 0;
    std::int64_t wCon = 0;
    QString wIP, wPrc, wText;
    double wHetk = 0;
    const auto cell = [&](const QString& text, double key, bool has) {
      return has ? QStringLiteral("<td sorttable_customkey=\"%1\">%2</td>").arg(Key(key), Encode(text))
                 : QStringLiteral("<td></td>");
    };
    const auto flush = [&] {
      if (waiting)
        out << "<tr><td>" << Encode(wIP) << "</td><td class=\"ra\">" << wCon << "</td><td>" << Encode(wPrc) << "</td>"
            << cell(wText, wHetk, true) << "<td></td></tr>\n";
      waiting = false;
    };
    while (st.fetch()) {
      const int id = st.isNull(0) ? 0 : st.asInt(0);
      const std::int64_t con = st.asInt64(2);
      if (!started || id != user) {
        flush();
        if (started) out << "</tbody></table><br>\n";
        started = true;
        user = id;
        out << "<p>Kasutaja: " << Encode(names.value(id)) << " (" << id << ")</p>\n"
            << "<table class=\"sortable\"><thead><tr><th>arvuti</th><th>Sessioon</th><th>Programm</th><th>Sisenes"
               "</th><th>Väljus</th></tr></thead><tbody>\n";
      } else if (waiting && con != wCon) {
        flush();
      }
      const double hetk = st.asTimestamp(5);
      const QString text = vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), hetk, fs);
      if (st.asInt(3) == 1) {
        flush();
        waiting = true;
        wIP = st.isNull(1) ? QString() : st.asText(1);
        wCon = con;
        wPrc = st.isNull(4) ? QString() : st.asText(4);
        wText = text;
        wHetk = hetk;
      } else if (waiting) {
        waiting = false;
        if (hetk != wHetk)
          out << "<tr><td>" << Encode(wIP) << "</td><td class=\"ra\">" << con << "</td><td>" << Encode(wPrc) << "</td>"
              << cell(wText, wHetk, true) << cell(text, hetk, true) << "</tr>\n";
      } else {
        out << "<tr><td></td><td class=\"ra\"></td><td></td><td></td>" << cell(text, hetk, true) << "</tr>\n";
      }
    }
    flush();
    if (started) out << "</tbody></table><br>\n";
    out << "</body>\n</html>\n";
  }
  state.SetItemsProcessed(state.iterations() * Rows());
}

// The same page as report 1002 (every column but the first), fetched and written in C++.
void BM_ChangeReport_Cpp(benchmark::State& state) {
  auto& db = Db();
  QTemporaryDir dir;
  const vix::lib::TFormatSettings fs = vix::lib::FormatSettings();
  vix::lib::TFormatSettings minutes = fs;
  minutes.TimeSeparator = QLatin1Char(':');
  minutes.DecimalSeparator = QLatin1Char(',');
  static const char* const ops[] = {"", "L", "M", "K"};
  for (auto _ : state) {
    QFile file(dir.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write");
    QTextStream out(&file);
    vix::fb::Transaction tr(db.attachment(), vix::fb::TrMode::ReadOnly);
    QHash<int, QString> users, workTypes;
    {
      vix::fb::Statement u(tr, QStringLiteral("select UID, UserName from SYS_User"));
      u.execute();
      while (u.fetch()) users.insert(u.asInt(0), u.asText(1).trimmed());
      vix::fb::Statement w(tr, QStringLiteral("select UID, Name from TAB_Tooliik"));
      w.execute();
      while (w.fetch()) workTypes.insert(w.asInt(0), w.asText(1));
    }
    QString employee;
    {
      vix::fb::Statement e(tr,
                           QStringLiteral("select i.Eesnimi, i.Perenimi, l.ExtID from TAB_Tooleping l join TAB_Isik "
                                          "i on i.UID = l.Isik where l.UID = 800"));
      e.execute();
      if (e.fetch()) employee = e.asText(0) + QLatin1Char(' ') + e.asText(1) + QLatin1Char(' ') + e.asText(2);
    }
    vix::fb::Statement st(tr, QStringLiteral("SELECT ActionID, UserID, Op, Hetk,\r\nGrItmID, Parent, Tooleping, "
                                             "Tooliik, Tasuliik, Allyksus, Kuupaev, AlgMinut, Kestus\r\nFROM "
                                             "logGraafik(800,45292,45292,NULL,NULL,NULL) order by GrItmID, Hetk ASC"));
    st.execute();
    out << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head><title>Graafikus tehtud muutused"
           "</title></head><body>\n<table class=\"sortable\"><thead><tr><th>Kasutaja</th><th>Op</th><th>Operatsiooni "
           "aeg</th><th>GID</th><th>PID</th><th>Töötaja</th><th>Tegevus</th><th>Tasuliik</th><th>Allüksus</th>"
           "<th>Kuupäev</th><th>Algkell</th><th>Kestus</th></tr></thead><tbody>\n";
    while (st.fetch()) {
      const int op = st.asInt(2);
      const double hetk = st.asTimestamp(3);
      const int day = st.asInt(10), start = st.asInt(11), length = st.asInt(12);
      out << "<tr><td>" << Encode(st.isNull(1) ? QString() : users.value(st.asInt(1))) << "</td><td class=\""
          << ops[op & 3] << "\">" << ops[op & 3] << "</td><td sorttable_customkey=\"" << Key(hetk) << "\">"
          << vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), hetk, fs) << "</td><td class=\"ra\">"
          << st.asInt(4) << "</td><td class=\"ra\">" << (st.isNull(5) ? QString() : QString::number(st.asInt(5)))
          << "</td><td>" << Encode(employee) << "</td><td>"
          << Encode(st.isNull(7) ? QString() : workTypes.value(st.asInt(7))) << "</td><td></td><td></td>"
          << "<td sorttable_customkey=\"" << day << "\">"
          << vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy"), day, fs) << "</td><td sorttable_customkey=\""
          << start << "\">" << vix::lib::MinutesToText(start, vix::lib::tfTime, minutes)
          << "</td><td sorttable_customkey=\"" << length << "\">"
          << vix::lib::MinutesToText(length, vix::lib::tfTime, minutes) << "</td></tr>\n";
    }
    out << "</tbody></table>\n</body>\n</html>\n";
  }
  state.SetItemsProcessed(state.iterations() * Rows());
}

BENCHMARK(BM_LoginReport_Script)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginReport_Cpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReport_Script)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReport_Cpp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qor::bench
