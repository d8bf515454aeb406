#include "model/filtertlepnode.h"

#include <QIODevice>
#include <cmath>

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/numeric.h"
#include "lib/timefmt.h"
#include "opf/bolist.h"
#include "opf/errors.h"
#include "opf/filterstream.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

namespace {

ITootajaFilterTermPtr addTerm(IFilterNode& node, TFilterMainObject mo, TFilterObjProperty prop, const TVariant& value,
                              TFilterTermOperator op) {
  auto term = std::make_shared<TTootajaFilterNode>(mo, value, op, prop);
  node.AddAND(term);
  return term;
}

void writeByte(QIODevice& stream, std::uint8_t b) {
  const char c = static_cast<char>(b);
  if (stream.write(&c, 1) != 1) throw EBOError(QStringLiteral("Stream write error"));
}

bool isEmployee(int mo) { return mo == fmoIsik || mo == fmoTooleping || mo == fmoLepLisa; }

// A date value as a day number: integers are day numbers, floats day serials.
TIntDate dayOf(const TVariant& v) {
  if (v.IsOrdinal()) return static_cast<TIntDate>(v.ToInt64());
  const double d = v.ToDouble();
  return std::isfinite(d) ? static_cast<TIntDate>(std::trunc(d)) : NoDate;
}

QString hex4(std::uint16_t v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); }

QString captionOf(const IBaseBO& bo) { return bo ? bo->GetCaption() : QString(); }

// The caption of a value that holds an object or a list: captions joined by ", ".
QString objectText(const TVariant& value) {
  if (value.VarType() != varUnknown) return hex4(value.VarType());
  if (value.IsBOList()) {
    IAnyBOList list = value.ToBOList();
    QStringList captions;
    if (list)
      for (const IBaseBO& bo : list->Items()) captions << captionOf(bo);
    return captions.join(QStringLiteral(", "));
  }
  return captionOf(value.ToBO());
}

// The text of a value that may not fit its property's kind: never raises.
template <class F>
QString safely(const TVariant& value, F f) {
  try {
    return f();
  } catch (const std::exception&) {
    return hex4(value.VarType());
  }
}

// Element i of an array value; unassigned when the array is shorter.
TVariant itemAt(const TVariant& array, std::size_t i) {
  return i < array.Items().size() ? array.Items()[i] : TVariant();
}

}  // namespace

ITootajaFilterNodePtr ITootajaFilterNode::GetTootajaChild(int index) const {
  return std::dynamic_pointer_cast<ITootajaFilterNode>(GetChild(index));
}

QString DescribeBOValue(const TVariant& value) {
  if (value.VarType() != varUnknown) return QStringLiteral("NOT A INERFACE");
  if (value.IsBOList()) return value.ToBOList() ? QStringLiteral("NOT A BO") : QString();
  IBaseBO bo = value.ToBO();
  return bo ? bo->GetCaption() : QString();
}

// --- TTootajaFilterNode ---

TTootajaFilterNode::TTootajaFilterNode(TFilterMainObject mo, const TVariant& value, TFilterTermOperator op,
                                       TFilterObjProperty prop)
    : TBaseFilterTermNode(fnkTerm), mainObject_(mo), prop_(prop), operator_(op) {
  SetValue(value);
}

TGUID TTootajaFilterNode::GetValueClass() const { return FilterPropertyBOClassGUID(mainObject_, prop_); }

TFilterValueKind TTootajaFilterNode::GetValueKind() const { return FilterPropertyValueKind(prop_); }

ITootajaFilterTermPtr TTootajaFilterNode::AddTerm(TFilterMainObject mo, TFilterObjProperty prop, const TVariant& value,
                                                  TFilterTermOperator op) {
  return addTerm(*this, mo, prop, value, op);
}

QString TTootajaFilterNode::GetDebugText() const {
  if (GetKind() != fnkTerm) return TBaseFilterNode::GetDebugText();
  return FilterMainObjectName(mainObject_) + QLatin1Char(' ') + FilterObjPropertyName(prop_) + QLatin1Char(' ') +
         FilterTermOperatorName(operator_) + QStringLiteral(" = ") + GetValueText();
}

QString TTootajaFilterNode::GetNodeText() const {
  if (GetKind() != fnkTerm) return TBaseFilterNode::GetNodeText();
  return GetDisplayText(nullptr);
}

QString TTootajaFilterNode::FormatValue(const TVariant& value) const {
  if (value.IsEmptyOrNull()) return QStringLiteral("<unassigned>");
  return safely(value, [&]() -> QString {
    const vix::lib::TFormatSettings& fs = vix::lib::FormatSettings();
    switch (prop_) {
      case fopNimi_1:
      case fopNimi_2:
      case fopIsikukood:
      case fopKood:
      case fopUksekood:
        return value.IsString() ? value.ToString() : FilterValueText(value);
      case fopKuupaev:
      case fopAlates:
      case fopKuni: {
        const TIntDate day = dayOf(value);
        if (isEmployee(mainObject_))
          return day == NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day);
        if (day >= 1 && day <= 7) return fs.LongDayNames[day % 7];
        if (day == DayTypePyhaEelne) return QStringLiteral("püha eelne");
        if (day == DayTypeRiigipyha) return QStringLiteral("riigipüha");
        return QString::number(day);
      }
      case fopKoormus:
        return vix::lib::Format(QStringLiteral("%g"), value.ToDouble());
      case fopNormPH:
      case fopTooH:
        return vix::lib::MinutesToText(static_cast<int>(value.ToInt64()), vix::lib::tfTime);
      case fopYleHPerLen:
        return QString::number(value.ToInt64());
      case fopYleHPAlgKuu: {
        const std::int64_t m = value.ToInt64();
        return m >= 1 && m <= 12 ? fs.LongMonthNames[m - 1] : QString::number(m);
      }
      case fopTooliigiKlass:
        return FilterTegevuseLiikCaption(static_cast<int>(value.ToInt64()));
      case fopIsik:
      case fopTooleping:
      case fopLepingulisa:
      case fopAmet:
      case fopAllyksus:
      case fopTooHMeetod:
      case fopNormHMeetod:
      case fopTooliik:
      case fopTasuliik:
      case fopAnalyytika:
      case fopNimekiri:
      case fopPiirang:
        return objectText(value);
      default:
        return hex4(value.VarType());
    }
  });
}

QString TTootajaFilterNode::ValueText(const TFilterTermList* terms) const {
  const QString param = GetParamName();
  // A parameter without a value yet shows its name.
  QString text = param.isEmpty() || !GetValue().IsEmptyOrNull() ? FormatValue(GetValue()) : QString();
  if (!param.isEmpty() && terms) {
    for (const IFilterTermPtr& t : *terms) {
      if (t && t->GetParamName() == param) {
        text = FormatValue(t->GetValue());
        break;
      }
    }
  }
  if (text.isEmpty()) text = param.isEmpty() ? QStringLiteral("?") : param;
  if (!param.isEmpty()) text = QLatin1Char('[') + text + QLatin1Char(']');
  return text;
}

QString TTootajaFilterNode::GetDisplayText(const TFilterTermList* terms) const {
  if (GetKind() != fnkTerm) return TBaseFilterNode::GetDisplayText(terms);
  const QString mo = FilterMainObjectCaption(mainObject_);
  const QString p = FilterObjPropertyCaption(prop_);
  const QString o = FilterStdOperatorCaption(operator_);
  const bool eq = operator_ == ftoEq;
  const TVariant value = GetValue();

  if (prop_ == fopNimekiri) {
    QString text;
    switch (mainObject_) {
      case fmoIsik:
        text = QStringLiteral("Isik");
        break;
      case fmoTooleping:
        text = QStringLiteral("Tööleping");
        break;
      case fmoLepLisa:
        text = QStringLiteral("Töölepingulisa");
        break;
      default:
        text = FilterMainObjectName(mainObject_);
    }
    text += QLatin1Char(' ');
    text += operator_ == ftoIN      ? QStringLiteral("kuulub")
            : operator_ == ftoNotIN ? QStringLiteral("ei kuulu")
                                    : FilterTermOperatorName(operator_);
    return text + QStringLiteral(" nimekirja ") + FormatValue(value);
  }

  if (prop_ == fopCalc) {
    if (!value.IsArray() || value.VarType() == (varArray | varByte)) return QStringLiteral("ERR: ARRAY EXPECTED");
    const TVariant kind = itemAt(value, 0), amount = itemAt(value, 1), sum = itemAt(value, 2), base = itemAt(value, 3);
    QString text = mo + QLatin1Char(' ') + p + QStringLiteral(" \"") + DescribeBOValue(sum) + QStringLiteral("\" ") +
                   o + QLatin1Char(' ');
    return text + safely(amount, [&]() -> QString {
             const std::int64_t k = kind.IsEmptyOrNull() ? 0 : kind.ToInt64();
             if (k == 1)
               return vix::lib::Format(QStringLiteral("%f%% summast \"%s\""), amount.ToDouble(), DescribeBOValue(base));
             if (k == 2)
               return vix::lib::MinutesToText(static_cast<int>(vix::lib::Round(amount.ToDouble())), vix::lib::tfTime);
             return QString();
           });
  }

  QString text = mo + QLatin1Char(' ') + p + QLatin1Char(' ') + o;
  const bool contains = operator_ == ftoContaining, notContains = operator_ == ftoNotContaining;
  const bool like = operator_ == ftoLike, notLike = operator_ == ftoNotLike;
  switch (mainObject_) {
    case fmoUnknown:
      text = GetDebugText();
      break;
    case fmoIsik:
      if (prop_ == fopIsik) text = QStringLiteral("Isik ") + o;
      break;
    case fmoTooleping:
      if (prop_ == fopAmet || prop_ == fopAllyksus || prop_ == fopTooHMeetod || prop_ == fopNormHMeetod ||
          prop_ == fopKoormus)
        text = QStringLiteral("Leidub lepingulisa mille ") + p + QLatin1Char(' ') + o;
      if (prop_ == fopPlaan) {
        text = QStringLiteral("Töölepingu graafiku planeering ");
        if (eq)
          text += QStringLiteral("ei erine graafikust");
        else if (operator_ == ftoNotEq)
          text += QStringLiteral("erineb graafikust");
        else if (operator_ == ftoIsNULL)
          text += QStringLiteral("ei ole kinnitatud");
        else if (operator_ == ftoNotNULL)
          text += QStringLiteral("on kinnitatud");
        return text;
      }
      break;
    case fmoLepLisa:
      if (prop_ == fopAllyksus && (contains || notContains))
        text = QStringLiteral("Lepingulisa allüksus ") +
               (contains ? QStringLiteral("kuulub") : QStringLiteral("ei kuulu")) + QStringLiteral(" struktuuri");
      break;
    case fmoGrItem:
    case fmoGrVahetus:
    case fmoGrToo:
      switch (prop_) {
        case fopAnnabTooH:
          return mo + QStringLiteral(" tööliik ") + (eq ? QStringLiteral("annab") : QStringLiteral("ei anna")) +
                 QStringLiteral(" tööaega");
        case fopVotabNormH:
          return mo + QStringLiteral(" tööliik ") + (eq ? QStringLiteral("vähendab") : QStringLiteral("ei vähenda")) +
                 QStringLiteral(" normtunde");
        case fopYleH:
          return mo + QStringLiteral(" tasuliik ") + (eq ? QStringLiteral("on") : QStringLiteral("ei ole")) +
                 QStringLiteral(" ületundide tasuliik");
        case fopAllyksus:
          if (contains || notContains)
            text = mo + QStringLiteral(" allüksus ") +
                   (contains ? QStringLiteral("kuulub") : QStringLiteral("ei kuulu")) + QStringLiteral(" struktuuri");
          if (like || notLike)
            return mo + QStringLiteral(" allüksus ") + (like ? QStringLiteral("ei erine") : QStringLiteral("erineb")) +
                   QStringLiteral(" töölepinulisa allüksusest");
          break;
        case fopAnalyytika:
          if (like || notLike)
            text = mo + QStringLiteral("l ") + (like ? QStringLiteral("on") : QStringLiteral("ei ole")) +
                   QStringLiteral(" analüütika klassist");
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }

  if (operator_ == ftoIsNULL || operator_ == ftoNotNULL) return text;
  if (operator_ == ftoIN || operator_ == ftoNotIN) text += QStringLiteral(": ");
  return text + QLatin1Char(' ') + ValueText(terms);
}

IFilterNodeInternalPtr TTootajaFilterNode::Clone() const {
  auto copy = std::make_shared<TTootajaFilterNode>(GetKind(), Children());
  copy->mainObject_ = mainObject_;
  copy->prop_ = prop_;
  copy->operator_ = operator_;
  copy->SetParamName(GetParamName());
  copy->SetValue(GetValue());
  return copy;
}

IFilterNodeInternalPtr TTootajaFilterNode::CreateNode(TFilterNodeKind kind) const {
  return std::make_shared<TTootajaFilterNode>(kind);
}

std::shared_ptr<TBaseFilterNode> TTootajaFilterNode::NewInstance(TFilterNodeKind kind, TFilterNodeList children) const {
  return std::make_shared<TTootajaFilterNode>(kind, std::move(children));
}

void TTootajaFilterNode::AppendShape(QByteArray& shape) const {
  TBaseFilterTermNode::AppendShape(shape);
  shape.append(char(mainObject_)).append(char(prop_)).append(char(operator_));
}

void TTootajaFilterNode::ReadData(TFilterStreamReader& reader) {
  // Only a child or a term record can stand inside a tree: the outermost record may be an
  // empty root, nothing may be a parameter node.
  if (GetKind() == fnkParam || (GetKind() == fnkRoot && reader.Depth() > 1))
    reader.Fail(
        QStringLiteral("node kind %1 cannot stand in an employee filter tree").arg(FilterNodeKindName(GetKind())));
  TBaseFilterTermNode::ReadData(reader);
  if (reader.AtEnd() && reader.Depth() == 1 && GetKind() != fnkTerm) {
    // The outermost group written by a root, which writes no fields.
    readWithFields_ = false;
    return;
  }
  const std::uint8_t mo = reader.ReadByte("main object");
  if (mo > MaxFilterMainObject) reader.Fail(QStringLiteral("main object %1 is unknown").arg(mo));
  const std::uint8_t prop = reader.ReadByte("property");
  if (prop > MaxFilterObjProperty) reader.Fail(QStringLiteral("property %1 is unknown").arg(prop));
  const std::uint8_t op = reader.ReadByte("operator");
  if (op > MaxFilterTermOperator) reader.Fail(QStringLiteral("operator %1 is unknown").arg(op));
  mainObject_ = static_cast<TFilterMainObject>(mo);
  prop_ = static_cast<TFilterObjProperty>(prop);
  operator_ = static_cast<TFilterTermOperator>(op);
  readWithFields_ = true;
}

void TTootajaFilterNode::WriteData(QIODevice& stream) const {
  TBaseFilterTermNode::WriteData(stream);
  writeByte(stream, mainObject_);
  writeByte(stream, prop_);
  writeByte(stream, operator_);
}

// --- TTootajaFilterRootNode ---

IFilterNodeInternalPtr TTootajaFilterRootNode::CreateNode(TFilterNodeKind kind) const {
  return std::make_shared<TTootajaFilterNode>(kind);
}

ITootajaFilterTermPtr TTootajaFilterRootNode::AddTerm(TFilterMainObject mo, TFilterObjProperty prop,
                                                      const TVariant& value, TFilterTermOperator op) {
  return addTerm(*this, mo, prop, value, op);
}

std::shared_ptr<TTootajaFilterRootNode> TTootajaFilterRootNode::Adopt(std::weak_ptr<IFilter> filter,
                                                                      const IFilterNodeInternal& node) {
  auto root = std::make_shared<TTootajaFilterRootNode>(std::move(filter));
  root->SetKind(node.GetKind());
  root->SetChildren(node.Children());
  return root;
}

}  // namespace qor
