// Quorble - the errors that a statement reader lets reach its caller.
#pragma once

#include <QString>

#include <stdexcept>

/// Base of every error a reader raises; the load pipeline catches this one type.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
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
