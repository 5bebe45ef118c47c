// Quorble - what the update tests serve and unpack: an HTTP server on the loopback address inside the test
// process, zip archives made here, and the test key that signs them.
#pragma once

#include "update/VersionFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

namespace UpdateFixture {

/// The public half of the test key (a fixed seed, so every run signs alike).
[[nodiscard]] QByteArray TestPublicKey();
/// Base64 Ed25519 signature of `data` with the test key, or with another key when `otherKey`.
[[nodiscard]] QString Sign(const QByteArray& data, bool otherKey = false);
/// Hexadecimal SHA-256 of `data`.
[[nodiscard]] QString Sha256Hex(const QByteArray& data);
/// The record of `archive` for this product and platform, expiring in 2099, without a signature.
[[nodiscard]] TVersionInfo Record(const QString& version, const QString& description, const QByteArray& archive);
/// The version file of `info`, signed with the test key (or another key) unless it holds a signature.
[[nodiscard]] QByteArray RecordFile(TVersionInfo info, bool otherKey = false);
/// The version file of Record(version, description, archive), signed with the test key.
[[nodiscard]] QByteArray VersionFile(const QString& version, const QString& description, const QByteArray& archive);

/// One entry of an archive made by MakeZip.
struct TZipEntry
{
    QString Name;
    QByteArray Data;
    bool Deflate = true;
    bool Link = false; ///< marked as a symbolic link pointing to Data
};
/// A zip archive holding `entries` in order.
[[nodiscard]] QByteArray MakeZip(const QList<TZipEntry>& entries);

/// A program body that compresses well but is not all one byte.
[[nodiscard]] QByteArray ProgramBytes(int size);

} // namespace UpdateFixture

/// How the server answers one path.
struct TServedFile
{
    QByteArray Body;
    int Status = 200;
    bool SendLength = true;
    qint64 AnnouncedLength = -1; ///< >= 0: the length announced instead of the body's
    int ChunkSize = 0;           ///< 0: the body in one piece
    int ChunkDelayMs = 0;        ///< pause before each further chunk
    int StallAfterChunks = -1;   ///< >= 0: after that many chunks send nothing more and keep the connection
    bool Silent = false;         ///< take the request and never answer
    QByteArray Location = {};    ///< sent as the "Location" header when not empty (a redirect)
};

/// One request the server received.
struct TReceivedRequest
{
    QByteArray Method;
    QByteArray Path;
    QHash<QByteArray, QByteArray> Headers; ///< names in lower case
    QByteArray Body;
};

/// A small HTTP/1.1 server on 127.0.0.1 (a free port), answering from a table of paths; unknown paths get
/// 404. Every connection is closed after its answer.
class TLoopbackServer : public QObject
{
    Q_OBJECT
public:
    TLoopbackServer();
    [[nodiscard]] bool IsListening() const { return FServer.isListening(); }
    /// "http://127.0.0.1:<port>" + path.
    [[nodiscard]] QString Url(const QString& path) const;
    /// "http://127.0.0.1:<port>" without a path.
    [[nodiscard]] QString Base() const;
    void Serve(const QByteArray& path, const TServedFile& file) { FFiles.insert(path, file); }
    /// Drops every open connection (a safety net for tests of time-outs).
    void DropConnections();

    QList<TReceivedRequest> Requests;
    /// Called when a request has arrived, before it is answered.
    std::function<void(const TReceivedRequest&)> OnRequest;

private:
    void Accept();
    void Answer(class QTcpSocket* socket, const TReceivedRequest& request);

    QTcpServer FServer;
    QHash<QByteArray, TServedFile> FFiles;
};
