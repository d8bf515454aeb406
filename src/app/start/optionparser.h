#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// The command-line option parser: options written "name=value" or "name value" (with the
// prefixes the parser is given), the arguments no option takes kept as leftovers.
namespace qor {

class TOptionParser;

// One option with a short form (a prefix and one character) and a long form (a prefix and
// a name). Parse offers the remaining arguments to each option in turn.
class TOption {
 public:
  // `shortName` QChar() for no short form; an empty `longName` for no long form.
  TOption(QChar shortName, QString longName, bool shortCaseSensitive, bool longCaseSensitive);
  virtual ~TOption() = default;
  TOption(const TOption&) = delete;
  TOption& operator=(const TOption&) = delete;

  // Takes one or two arguments from the front of `args` when the first names this option,
  // sets Present and answers true; otherwise leaves `args` as it is and answers false.
  virtual bool ParseOption(QStringList& args) = 0;
  virtual QVariant GetValue() const = 0;
  virtual void SetValue(const QVariant& value) = 0;

  QChar ShortName;
  QString LongName;
  bool ShortCaseSensitive;
  bool LongCaseSensitive;
  bool Present = false;
  TOptionParser* Parser = nullptr;  // set by AddOption; the parser owns the option
};

// An option that takes one value: "-xVALUE", "-x VALUE", "nameVALUE" never, "name=VALUE",
// "name VALUE" (the next argument whatever it looks like), and the empty value when the
// name is the last argument.
class TValueOption : public TOption {
 public:
  using TOption::TOption;
  bool ParseOption(QStringList& args) override;
  // Stores a value given as text; false refuses it.
  virtual bool SetValueText(const QString& text) = 0;
};

class TStringOption : public TValueOption {
 public:
  using TValueOption::TValueOption;
  bool SetValueText(const QString& text) override;
  QVariant GetValue() const override { return Value; }
  void SetValue(const QVariant& value) override { Value = value.toString(); }

  QString Value;
};

// Holds the arguments, the options (owned) and, after Parse, the leftovers in their order.
class TOptionParser {
 public:
  // `params` the arguments without the program path.
  explicit TOptionParser(QStringList params);

  // Takes ownership and answers the option.
  template <class O>
  O* AddOption(std::unique_ptr<O> option) {
    O* raw = option.get();
    raw->Parser = this;
    options_.push_back(std::move(option));
    return raw;
  }
  // Offers the arguments to the options in registration order until none is left; an
  // argument that no option takes moves to Leftovers. Never raises.
  void Parse();
  int OptionCount() const { return static_cast<int>(options_.size()); }
  TOption* GetOption(int index) const { return options_.at(static_cast<size_t>(index)).get(); }
  // The last registered option whose LongName equals `name` exactly; nullptr when none.
  TOption* OptionByName(const QString& name) const;

  QStringList Params;
  QChar ShortPrefix = u'-';
  QString LongPrefix = QStringLiteral("--");
  QStringList Leftovers;

 private:
  std::vector<std::unique_ptr<TOption>> options_;
};

}  // namespace qor
