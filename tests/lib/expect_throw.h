/*
 * Lets a test demand both an exception's type and its exact text. The inner handler compares the
 * message and throws again, so the surrounding EXPECT_THROW still judges the type.
 */
#pragma once
#include "lib/exception.h"
#include <QString>
#include <gtest/gtest.h>

// EXPECT_THROW that also checks the exception's exact message.
#define EXPECT_THROW_MSG(statement, Type, expected)             \
  EXPECT_THROW(                                                 \
      {                                                         \
        try {                                                   \
          statement;                                            \
        } catch (const Type& e_) {                              \
          EXPECT_EQ(e_.message(), QString::fromUtf8(expected)); \
          throw;                                                \
        }                                                       \
      },                                                        \
      Type)

// Readable QString and QByteArray values in failure messages.
#include <QByteArray>
#include <ostream>
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// Qt type.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Printed as hex because the bytes need not be valid text.
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "hex " << b.toHex().toStdString(); }
