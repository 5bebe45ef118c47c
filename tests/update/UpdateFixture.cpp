// Quorble - what the update tests serve and unpack: an HTTP server on the loopback address inside the test
// process, zip archives made here, and the test key that signs them.
#include "UpdateFixture.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <sodium.h>
#include <zip.h>

#include <memory>
#include <sys/stat.h>

namespace UpdateFixture {
namespace {

// Buffer sizes come from libsodium's constants for its default signature scheme.
struct TKeyPair
{
    unsigned char Public[crypto_sign_PUBLICKEYBYTES];
    unsigned char Secret[crypto_sign_SECRETKEYBYTES];
};

TKeyPair KeyPair(bool other)
{
    // sodium_init returns a negative value only on failure; calling it again once it has succeeded
    // is allowed.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    // The seed depends on the index alone, so every run makes the same two key pairs: the test
    // key, and another one for signatures that must not verify.
    unsigned char seed[crypto_sign_SEEDBYTES];
    for (unsigned i = 0; i < sizeof seed; ++i)
        seed[i] = static_cast<unsigned char>(other ? 200 - i : 17 + 3 * i);
    TKeyPair pair;
    // The same seed always gives the same key pair, so TestPublicKey and Sign agree without any
    // stored key.
    crypto_sign_seed_keypair(pair.Public, pair.Secret, seed);
    return pair;
}

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

} // namespace

QByteArray TestPublicKey()
{
    const TKeyPair pair = KeyPair(false);
    // Only the public half leaves this file; the updater under test gets it through SetPublicKey.
    return QByteArray(reinterpret_cast<const char*>(pair.Public), crypto_sign_PUBLICKEYBYTES);
}

QString Sign(const QByteArray& data, bool otherKey)
{
    const TKeyPair pair = KeyPair(otherKey);
    QByteArray signature(crypto_sign_BYTES, '\0');
    // A detached signature is kept apart from the message; its length output is not needed because
    // it is always crypto_sign_BYTES.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(data),
                         static_cast<unsigned long long>(data.size()), pair.Secret);
    // Returned as Base64 text, the form a version file's signature line holds.
    return QString::fromLatin1(signature.toBase64());
}

QString Sha256Hex(const QByteArray& data)
{
    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()), Bytes(data),
                       static_cast<unsigned long long>(data.size()));
    // toHex gives lowercase hexadecimal, 64 characters for the 32-byte digest.
    return QString::fromLatin1(digest.toHex());
}

TVersionInfo Record(const QString& version, const QString& description, const QByteArray& archive)
{
    // Hash and size match the given archive exactly, so only what a test changes afterwards can
    // make the record fail.
    TVersionInfo info;
    info.Product = QStringLiteral("Quorble");
    info.Platform = UpdatePlatform();
    info.Version = version;
    info.Sha256 = Sha256Hex(archive);
    info.Size = QString::number(archive.size());
    info.Expires = QStringLiteral("2099-12-31T00:00:00Z");
    info.Description = description;
    return info;
}

QByteArray RecordFile(TVersionInfo info, bool otherKey)
{
    // A signature already set is kept, so tests can write a wrong one; otherwise the text from
    // UpdateRecordText is signed, not the bytes written below.
    if (info.Signature.isEmpty())
        info.Signature = Sign(UpdateRecordText(info), otherKey);
    const QString text = QStringLiteral("product=") + info.Product + QStringLiteral("\r\nplatform=") + info.Platform +
                         QStringLiteral("\r\nversion=") + info.Version + QStringLiteral("\r\nsha256=") + info.Sha256 +
                         QStringLiteral("\r\nsize=") + info.Size + QStringLiteral("\r\nexpires=") + info.Expires +
                         QStringLiteral("\r\ndescription=") + info.Description + QStringLiteral("\r\nsignature=") +
                         info.Signature + QStringLiteral("\r\n");
    // Lines end in CR LF and the text is encoded as UTF-8, so non-ASCII descriptions survive.
    return text.toUtf8();
}

QByteArray VersionFile(const QString& version, const QString& description, const QByteArray& archive)
{
    return RecordFile(Record(version, description, archive));
}

QByteArray MakeZip(const QList<TZipEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer in memory; libzip writes the archive into it at zip_close.
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (!archive)
        qFatal("cannot make a zip archive");
    // zip_close frees the source it was opened on unless an extra reference is held; this one
    // keeps it for reading the bytes back.
    zip_source_keep(source);
    for (const TZipEntry& entry : entries) {
        // libzip reads the data at zip_close, while `entries` still holds it.
        zip_source_t* data =
            zip_source_buffer(archive, entry.Data.constData(), static_cast<zip_uint64_t>(entry.Data.size()), 0);
        const QByteArray name = entry.Name.toUtf8();
        // The data buffer above is passed with freep 0, so libzip never frees the bytes of
        // entry.Data; names are flagged as UTF-8.
        const zip_int64_t index = zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            qFatal("cannot add %s", name.constData());
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, entry.Deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        // Unix file type and permissions go in the upper 16 bits of the external attributes; Link
        // entries get the symbolic-link type, all others a regular file.
        const zip_uint32_t mode = entry.Link ? (S_IFLNK | 0777) : (S_IFREG | 0755);
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    if (zip_close(archive) != 0)
        qFatal("cannot write the zip archive");
    QByteArray bytes;
    // The archive is read back: seeking to the end gives its size, then the whole buffer is filled
    // from the start.
    zip_source_open(source);
    zip_source_seek(source, 0, SEEK_END);
    bytes.resize(static_cast<qsizetype>(zip_source_tell(source)));
    zip_source_seek(source, 0, SEEK_SET);
    zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(bytes.size()));
    zip_source_close(source);
    // This frees the source for good, as the reference kept by zip_source_keep is the last one.
    zip_source_free(source);
    zip_error_fini(&error);
    return bytes;
}

QByteArray ProgramBytes(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    const QByteArray line("#!/bin/sh\n# a program made by the tests, line ");
    // Numbered lines are appended until at least size bytes exist, then cut to exactly size,
    // whatever the last line's length.
    for (int i = 0; bytes.size() < size; ++i)
        bytes += line + QByteArray::number(i) + '\n';
    bytes.truncate(size);
    return bytes;
}

} // namespace UpdateFixture

namespace {

// Sends one answer body in chunks; lives as a child of its connection.
class TAnswerSender : public QObject
{
public:
    // The socket is the parent, so the sender is deleted with it after it disconnects; Step runs
    // at once, so the first chunk follows the header just written.
    TAnswerSender(QTcpSocket* socket, const TServedFile& file) : QObject(socket), FSocket(socket), FFile(file)
    {
        // Without a chunk size the whole body goes in one write; the minimum of 1 keeps an empty
        // body working, as the first Step then only disconnects.
        FChunk = file.ChunkSize > 0 ? file.ChunkSize : qMax<qsizetype>(file.Body.size(), 1);
        FTimer.setSingleShot(true);
        connect(&FTimer, &QTimer::timeout, this, &TAnswerSender::Step);
        Step();
    }

private:
    void Step()
    {
        // A stall stops sending without closing, so the client waits with part of the body; a
        // negative count never stalls and zero sends no body at all.
        if (FFile.StallAfterChunks >= 0 && FChunks >= FFile.StallAfterChunks)
            return;
        // The step after the last chunk closes the connection, which also ends a body sent without
        // a length.
        if (FSent >= FFile.Body.size()) {
            FSocket->disconnectFromHost();
            return;
        }
        FSocket->write(FFile.Body.mid(FSent, FChunk));
        FSocket->flush();
        // The last chunk may be shorter, so FSent can pass the size: 5000 bytes in chunks of 2048
        // go out as 2048, 2048 and 904, and the fourth step disconnects.
        FSent += FChunk;
        ++FChunks;
        // A single-shot timer: the next chunk waits ChunkDelayMs, and sending stops simply by not
        // restarting it.
        FTimer.start(FFile.ChunkDelayMs);
    }

    QTcpSocket* FSocket;
    TServedFile FFile;
    qsizetype FChunk = 1;
    qsizetype FSent = 0;
    int FChunks = 0;
    QTimer FTimer;
};

} // namespace

TLoopbackServer::TLoopbackServer()
{
    connect(&FServer, &QTcpServer::newConnection, this, &TLoopbackServer::Accept);
    // Port 0 lets the system choose a free port, which Base reads back through serverPort.
    FServer.listen(QHostAddress::LocalHost, 0);
}

QString TLoopbackServer::Base() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(FServer.serverPort());
}

QString TLoopbackServer::Url(const QString& path) const
{
    return Base() + path;
}

void TLoopbackServer::DropConnections()
{
    // Accepted sockets are children of the server, so this reaches every open connection, stalled
    // or silent ones included.
    for (QTcpSocket* socket : FServer.findChildren<QTcpSocket*>())
        socket->abort();
}

void TLoopbackServer::Accept()
{
    // One signal may stand for several connections, so all pending ones are taken.
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        // Each connection gets its own buffer, held by the lambda, since a request may arrive
        // across several reads.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            TReceivedRequest request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.Method = first.value(0);
            request.Path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            // A missing Content-Length counts as 0; otherwise the handler waits until the whole
            // body has arrived.
            const qsizetype length = request.Headers.value("content-length", "0").toLongLong();
            if (buffer->size() < headerEnd + 4 + length)
                return;
            request.Body = buffer->mid(headerEnd + 4, length);
            buffer->clear();
            // Only one request is handled per connection, matching the Connection: close answer.
            disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
            Requests.append(request);
            // OnRequest runs after the request is recorded and before any answer is written.
            if (OnRequest)
                OnRequest(request);
            Answer(socket, request);
        });
        // Closed connections delete themselves, and their sender with them.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TLoopbackServer::Answer(QTcpSocket* socket, const TReceivedRequest& request)
{
    const auto found = FFiles.constFind(request.Path);
    TServedFile file;
    // An unknown path gets a 404 with a short body.
    if (found == FFiles.cend()) {
        file.Status = 404;
        file.Body = "not here";
    } else {
        file = *found;
    }
    // A silent file gets no answer at all; the connection stays open until the client or
    // DropConnections ends it.
    if (file.Silent)
        return;
    // Every status other than 200 gets the reason text "Error".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(file.Status) + (file.Status == 200 ? " OK" : " Error") +
                      "\r\nConnection: close\r\nContent-Type: application/octet-stream\r\n";
    if (!file.Location.isEmpty())
        head += "Location: " + file.Location + "\r\n";
    // A non-negative AnnouncedLength replaces the true size, so a test can announce a length the
    // body does not have.
    if (file.SendLength)
        head += "Content-Length: " +
                QByteArray::number(file.AnnouncedLength >= 0 ? file.AnnouncedLength : file.Body.size()) + "\r\n";
    socket->write(head + "\r\n");

    // The socket owns the sender, which then sends the body chunk by chunk.
    new TAnswerSender(socket, file);
}
