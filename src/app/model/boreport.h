#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/namedbo.h"

// Report categories, reports, report parts and the users' report settings.
namespace qor {

// The named base of report categories, reports and report parts.
class TBaseReportingBO : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report category.
class TBOReportCategory : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A shared report part: Name is its file name, Data its bytes, Flags the flags of the
// reports' [uses] lines. The properties of the report classes are fields (opf/field.h):
// reading loads the object first, Set marks it changed when the value differs.
class TBOReportItem : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> Data{this};
  vix::opf::TField<std::int32_t> Flags{this, 0};
  vix::opf::IBaseBO Clone() override;
};

// A report: its category (none allowed), the definition text (SetupData) and the class id
// of its query result (BOClassID, 65535 when not set).
class TBOReport : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOReportCategory> Category{this};
  vix::opf::TField<QByteArray> SetupData{this};
  vix::opf::TField<std::int32_t> BOClassID{this, 65535};
  vix::opf::IBaseBO Clone() override;
};

// The connected user's settings of one report, with the report's identity. Data is the
// settings stream.
class TBOReportSetup : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> Data{this};
  vix::opf::IBaseBO Clone() override;
};

// A report category of the program (class 33).
class TBONOXReportCategory : public TBOReportCategory {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report part of the program (class 34).
class TBONOXReportItem : public TBOReportItem {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report of the program (class 35).
class TBONOXReport : public TBOReport {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A user's report settings (class 36, no interface of its own). Not cached: every request
// gives a new object.
class TBONOXReportSetup : public TBOReportSetup {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor
