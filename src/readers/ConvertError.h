// Quorble - the errors that a statement reader (text or PDF) lets reach its caller.
#pragma once

#include <QString>

#include <stdexcept>

/// Base of every error a statement reader raises, the PDF engines' included; the load pipeline catches this one
/// type. The message is kept as UTF-8 and read back as UTF-8, whatever the locale.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    [[nodiscard]] QString Message() const { return QString::fromUtf8(what()); }
};

/// An error met while reading an OFX-family file.
class EOFXError : public EConvertError
{
public:
    using EConvertError::EConvertError;
};

/// An error met while reading a QIF file.
class EQIFError : public EConvertError
{
public:
    using EConvertError::EConvertError;
};
