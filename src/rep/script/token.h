#pragma once
#include <QString>
#include <cstdint>

#include "rep/script/source.h"

// Tokens of the script language. Keywords are recognised without regard to case.
namespace vix::script {

enum class Tok : std::uint8_t {
  End,
  Ident,
  Int,
  Float,
  Str,
  Text,        // a template's text piece: a statement that writes it
  PrintOpen,   // "<?pas="
  PrintClose,  // the "?>" closing a "<?pas=" island
  // symbols
  Plus,
  Minus,
  Star,
  Slash,
  Eq,
  NotEq,
  Less,
  Greater,
  LessEq,
  GreaterEq,
  Assign,
  PlusAssign,
  MinusAssign,
  StarAssign,
  SlashAssign,
  LParen,
  RParen,
  LBracket,
  RBracket,
  Dot,
  DotDot,
  Comma,
  Semicolon,
  Colon,
  // keywords
  And,
  Array,
  As,
  Begin,
  Break,
  Case,
  Class,
  Const,
  Constructor,
  Continue,
  Destructor,
  Div,
  Do,
  Downto,
  Else,
  End_,
  Except,
  Exit,
  Finalization,
  Finally,
  For,
  Function,
  If,
  Implementation,
  In,
  Initialization,
  Interface,
  Inherited,
  Is,
  Mod,
  Nil,
  Not,
  Of,
  Or,
  Procedure,
  Property,
  Raise,
  Record,
  Repeat,
  Set,
  Shl,
  Shr,
  Then,
  To,
  Try,
  Type,
  Unit,
  Until,
  Uses,
  Var,
  While,
  Xor,
  // words of the language that this interpreter does not run (with): the parser names
  // them in its error
  Reserved,
};

struct Token {
  Tok kind = Tok::End;
  Pos pos;
  QString text;  // identifier as written, string value, text piece, reserved word
  std::int64_t i = 0;
  double f = 0;
};

// How a token is named in messages: "identifier", "';'", "\"begin\"", "end of source".
QString TokenName(Tok t);
// What a token is named in "unexpected" messages: the token's own text where it has one.
QString TokenDescription(const Token& t);

}  // namespace vix::script
