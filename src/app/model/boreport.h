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
// reports' [uses] lines.
class TBOReportItem : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  QByteArray Data() {
    EnsureLoaded();
    return data_;
  }
  void SetData(const QByteArray& value) { SetField(data_, value); }
  std::int32_t Flags() {
    EnsureLoaded();
    return flags_;
  }
  void SetFlags(std::int32_t value) { SetField(flags_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  QByteArray data_;
  std::int32_t flags_ = 0;
};

// A report: its category (none allowed), the definition text (SetupData) and the class id
// of its query result (BOClassID, 65535 when not set).
class TBOReport : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IReportCategory Category() {
    EnsureLoaded();
    return category_;
  }
  void SetCategory(const IReportCategory& value);
  QByteArray SetupData() {
    EnsureLoaded();
    return setupData_;
  }
  void SetSetupData(const QByteArray& value) { SetField(setupData_, value); }
  std::int32_t BOClassID() {
    EnsureLoaded();
    return bOClassID_;
  }
  void SetBOClassID(std::int32_t value) { SetField(bOClassID_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOReportCategory> category_;
  QByteArray setupData_;
  std::int32_t bOClassID_ = 65535;
};

// The connected user's settings of one report, with the report's identity. Data is the
// settings stream.
class TBOReportSetup : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  QByteArray Data() {
    EnsureLoaded();
    return data_;
  }
  void SetData(const QByteArray& value) { SetField(data_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  QByteArray data_;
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
