#pragma once
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

// The names that report definitions, the launch and the report scripts use for the
// program's business-object kinds ("VIX_BO_" + suffix -> class id) and for the built-in
// calculated variables ("VIX_HANDLE_CALC_" + suffix -> identity). Names are matched without
// regard to case.
namespace qor {

struct TReportName {
  QStringView Suffix;
  int Value;
};

inline constexpr QStringView BOKindPrefix = u"VIX_BO_";
inline constexpr QStringView CalcHandlePrefix = u"VIX_HANDLE_CALC_";

// The 23 kinds: suffix and class id.
std::span<const TReportName> BOKindNames();
// The 10 built-in calculated variables: suffix and identity.
std::span<const TReportName> CalcHandleNames();

// The class id of a "VIX_BO_" name; nullopt for any other text.
std::optional<int> BOKindClassID(const QString& name);
// The identity of a "VIX_HANDLE_CALC_" name; nullopt for any other text.
std::optional<int> CalcHandleID(const QString& name);

}  // namespace qor
