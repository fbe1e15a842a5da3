#pragma once

#include "bank/bank_model.h"

#include <QtGlobal>

#include <utility>

// The value of a bank function that the test expects to succeed. A fault
// stops the test program with the fault's text, which names its file and
// line, so a test never goes on with a value that is not there.
template <typename T> T Sound(quillmark::bank::BankResult<T> result)
{
    if (!result)
        qFatal("unexpected fault: %s", qPrintable(result.error().text()));
    return std::move(result).value();
}
