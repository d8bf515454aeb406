#include <QStringList>

#include "fuzzcheck.h"
#include "lib/exception.h"
#include "lib/initext.h"
#include "opf/guid.h"
#include "opf/text.h"
#include "rep/reportbo.h"

// Report definitions: the input is a definition text's bytes (decoded by its byte-order
// mark, else code page 1252). Every key of every section reads back as listed under both
// rule sets; every setting of the report reads with its default; every section read as a
// parameter gives one or raises the parameter's error; the report's parameter list is built
// or raises, and keeps none after an error.
namespace {

class FuzzReport : public vix::rep::TBOReport {
 protected:
  vix::opf::TGUID ReportSetupClassGUID() const override { return vix::opf::BOClassGUID(36); }
};

void ReadEveryKey(const vix::lib::TIniText& ini) {
  const QStringList sections = ini.Sections();
  for (const QString& section : sections) {
    FUZZ_CHECK(ini.SectionExists(section));
    const QStringList keys = ini.Keys(section);
    for (const QString& key : keys) {
      FUZZ_CHECK(ini.ValueExists(section, key));
      const QString value = ini.ReadString(section, key, QStringLiteral("\x01missing"));
      FUZZ_CHECK(value != QStringLiteral("\x01missing"));
      (void)ini.ReadInteger(section, key, 7);
      (void)ini.ReadBool(section, key, true);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = vix::fuzz::Bytes(data, size);
  const auto ini = vix::lib::TIniText::FromBytes(bytes, vix::lib::ReportDefinitionRules);
  ReadEveryKey(ini);
  ReadEveryKey(vix::lib::TIniText::FromBytes(bytes, vix::lib::PlatformIniRules));

  auto report = std::make_shared<FuzzReport>();
  report->SetToday([] { return vix::TIntDate{42446}; });
  report->SetSetupData(bytes);
  FUZZ_CHECK(report->SetupData() == bytes);
  if (ini.ValueExists(QStringLiteral("report"), QStringLiteral("name")))
    FUZZ_CHECK(report->Name() == vix::opf::trimText(ini.ReadString(QStringLiteral("report"), QStringLiteral("name"))));
  (void)report->Engine();
  (void)report->QueryKind();
  (void)report->NoRecordsAction();
  (void)report->FilterDateReq();
  (void)report->FilterDateKind();
  (void)report->OrderByIetms();
  QStringList names;
  FUZZ_CHECK(report->ParamNames(names) == !names.isEmpty());
  for (const QString& section : ini.Sections()) {
    try {
      const vix::rep::TReportParameterINI p(ini, section, 42446);
      FUZZ_CHECK(p.Name == section);
    } catch (const vix::Exception&) {
    }
  }
  try {
    FUZZ_CHECK(report->ParamCount() == names.size());
    for (const QString& name : names) FUZZ_CHECK(report->FindParam(name) != nullptr);
  } catch (const vix::Exception&) {
    bool again = false;
    try {
      report->ParamCount();
    } catch (const vix::Exception&) {
      again = true;
    }
    FUZZ_CHECK(again);  // an error keeps no list: the next call meets it again
  }
  return 0;
}
