/*
 * Serves one client socket, from raw bytes to written answers. Incoming bytes collect in buffer_,
 * and read_requests cuts complete requests off its front, has parse_head check them, calls the
 * handler and passes the result to send. A request that breaks the rules goes to fail, which
 * answers and closes. Every ending runs through close and then finish; closing_ and finished_ make
 * repeated calls harmless, since timer, socket signals and the read loop may each trigger them.
 * The handler and logger are held by reference and must outlive the connection.
 */
#include "http_connection.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpSocket>

namespace {

// Compares against ASCII ranges, so the result does not depend on the locale.
bool is_token_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool is_token(const QByteArray& s)
{
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (!is_token_char(c))
            return false;
    return true;
}

// Origin form only: "/path?query", printable ASCII, no fragment.
bool is_origin_target(const QByteArray& s)
{
    // Bytes from 0x80 up fail the test below whether char is signed (they are negative, so at most
    // 0x20) or unsigned (they are at least 0x7f).
    if (!s.startsWith('/'))
        return false;
    for (char c : s)
        if (c <= 0x20 || c >= 0x7f || c == '#')
            return false;
    return true;
}

// Looks for one entry of a comma-separated header value, ignoring case and surrounding blanks.
// Only the list side is lowered, so token must be given in lower case.
bool has_token(const QByteArray& list, const char* token)
{
    for (const QByteArray& part : list.split(','))
        if (part.trimmed().toLower() == token)
            return true;
    return false;
}

// The C locale keeps day and month names English on any machine. GMT is quoted literal text in the
// format, so the time passed in has to be UTC already.
QByteArray http_date()
{
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toLatin1();
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpHandler& handler,
                               const HttpLogger& logger, QObject* parent)
    : QObject(parent), socket_(socket), handler_(handler), logger_(logger)
{
    // As a child, the socket is deleted together with this object.
    socket_->setParent(this);
    idle_.setSingleShot(true);
    idle_.setInterval(k_idle_timeout_ms);
    connect(&idle_, &QTimer::timeout, this, &HttpConnection::close);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::read_requests);
    connect(socket_, &QTcpSocket::disconnected, this, &HttpConnection::close);
    connect(socket_, &QTcpSocket::errorOccurred, this, &HttpConnection::close);
    // Started before any data comes, so a client that connects and sends nothing is closed after
    // 30 seconds too.
    idle_.start();
    // Bytes that came in before readyRead was connected may raise no new signal. The call is
    // queued because the owner can connect to finished() only after this constructor returns.
    if (socket_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::read_requests, Qt::QueuedConnection);
}

QByteArray HttpConnection::reason_phrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

void HttpConnection::read_requests()
{
    // Data can still arrive while the socket is shutting down; it is left unread.
    if (closing_)
        return;
    buffer_.append(socket_->readAll());
    idle_.start();
    // One read may hold several pipelined requests, or only part of one. Each pass answers one
    // whole request; the loop ends when the rest is incomplete or the connection is closing.
    while (!closing_) {
        // Empty lines before a request are allowed and skipped.
        qsizetype lead = 0;
        while (lead < buffer_.size() && (buffer_[lead] == '\r' || buffer_[lead] == '\n'))
            ++lead;
        buffer_.remove(0, lead);

        const qsizetype crlf = buffer_.indexOf("\r\n\r\n");
        const qsizetype lf = buffer_.indexOf("\n\n");
        qsizetype end = crlf, sep = 4;
        // Heads ending in bare line feeds are accepted as well. The earlier separator wins, or a
        // CRLF one in a later pipelined request would swallow both. For "GET / HTTP/1.1\r\n\r\n"
        // end is 14 and sep is 4, so 18 bytes belong to the head.
        if (lf >= 0 && (crlf < 0 || lf < crlf)) {
            end = lf;
            sep = 2;
        }
        if (end < 0) {
            // Without this check a head that never ends would grow the buffer without limit.
            if (buffer_.size() > k_max_head_bytes)
                fail(431);
            return;
        }
        if (end > k_max_head_bytes)
            return fail(431);

        HttpRequest request;
        int failure = 400;
        if (!parse_head(buffer_.left(end), request, failure))
            return fail(failure);

        qint64 body_bytes = 0;
        QByteArray length_value;
        for (const auto& [name, value] : request.headers) {
            // Only bodies framed by Content-Length can be skipped here, so any transfer coding is
            // refused rather than misread as the next request.
            if (name == "transfer-encoding")
                return fail(501);
            if (name == "content-length") {
                // Repeated Content-Length headers pass only when their values are identical;
                // differing ones leave the end of the body undecided.
                if (!length_value.isNull() && value != length_value)
                    return fail(400);
                length_value = value;
            }
        }
        if (!length_value.isNull()) {
            bool ok = false;
            body_bytes = length_value.toLongLong(&ok);
            // The number conversion would accept "+5", which is not a valid length, so the sign is
            // tested separately.
            if (!ok || body_bytes < 0 || length_value.startsWith('+'))
                return fail(400);
            if (body_bytes > k_max_body_bytes)
                return fail(413);
        }
        // Nothing has been removed yet, so the next read finds the same head and parses it again.
        // Both sizes are already capped, so the sum cannot overflow.
        if (buffer_.size() < end + sep + body_bytes)
            return; // the rest of the body is still on its way
        // The body is dropped unread. It must go, or its bytes would be taken for the next request
        // line.
        buffer_.remove(0, end + sep + body_bytes);

        // Several Connection headers are joined into one list: "keep-alive" and "close" give
        // "keep-alive,close,", and close wins.
        QByteArray connection_header;
        for (const auto& [name, value] : request.headers)
            if (name == "connection")
                connection_header += value + ',';
        bool keep_alive = !has_token(connection_header, "close");
        ++served_;
        // The 10,000th answer still goes out, marked as the last one.
        if (served_ >= k_max_requests)
            keep_alive = false;

        const HttpResponse response = handler_(request);
        send(request, response, keep_alive);
        if (!keep_alive)
            close();
    }
}

// Splits the head into lines and checks them strictly; request may be partly filled when this
// returns false. The status is 400 except for an unsupported HTTP version, which gives 505.
bool HttpConnection::parse_head(const QByteArray& head, HttpRequest& request, int& failure) const
{
    failure = 400;
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);

    // Splitting at single spaces means a doubled space yields a fourth, empty part and the request
    // is refused.
    const QList<QByteArray> parts = lines.front().split(' ');
    if (parts.size() != 3 || !is_token(parts[0]) || !is_origin_target(parts[1]))
        return false;
    const QByteArray& version = parts[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        if (version.startsWith("HTTP/"))
            failure = 505;
        return false;
    }
    request.method = parts[0];
    const qsizetype q = parts[1].indexOf('?');
    request.path = q < 0 ? parts[1] : parts[1].left(q);
    request.query = q < 0 ? QByteArray() : parts[1].mid(q + 1);

    int hosts = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // The name must reach right up to the colon: "Host : x" fails because a space is no token
        // character.
        if (colon <= 0 || !is_token(line.left(colon)))
            return false; // also rejects folded continuation lines
        QByteArray value = line.mid(colon + 1).trimmed();
        for (char c : value)
            if ((c < 0x20 && c != '\t') || c == 0x7f)
                return false;
        QByteArray name = line.left(colon).toLower();
        if (name == "host")
            ++hosts;
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    // HTTP/1.1 requires exactly one Host header.
    if (version == "HTTP/1.1" && hosts != 1)
        return false;
    if (version == "HTTP/1.0") {
        // 1.0 closes after each answer unless asked otherwise; mark it for the caller.
        bool keep = false;
        for (const auto& [name, value] : request.headers)
            if (name == "connection" && has_token(value, "keep-alive"))
                keep = true;
        if (!keep)
            request.headers.emplace_back("connection", "close");
    }
    return true;
}

// Builds the whole answer and hands it to the socket in one write, which buffers it.
// Content-Length is computed here, so handlers must not add their own to the extra headers.
void HttpConnection::send(const HttpRequest& request, const HttpResponse& response, bool keep_alive)
{
    QByteArray out;
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason_phrase(response.status) + "\r\n";
    out += "Date: " + http_date() + "\r\n";
    out += "Server: sample-services\r\n";
    out += "Content-Type: " + response.content_type + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    // A HEAD answer keeps the Content-Length of the body but omits the body, which the client
    // would otherwise read as the start of the next answer.
    if (request.method != "HEAD")
        out += response.body;
    socket_->write(out);
    if (logger_) // the path only: the query may hold the key
        logger_(request.method + ' ' + request.path + ' ' + QByteArray::number(response.status));
}

// After a broken request the start of the next one is unknown, so the connection cannot go on. The
// placeholder request gives the logger something to print.
void HttpConnection::fail(int status)
{
    HttpRequest none;
    none.method = "-";
    none.path = "(unreadable request)";
    send(none, HttpResponse::json(status, QJsonObject{{"message", QString::fromLatin1(reason_phrase(status))},
                                                      {"status_code", status}}),
         false);
    close();
}

void HttpConnection::close()
{
    if (closing_)
        return;
    // Set before the socket is touched, because disconnecting may emit disconnected at once and
    // call this method again.
    closing_ = true;
    idle_.stop();
    buffer_.clear();
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->disconnectFromHost(); // sends what is still buffered first
    // With the socket already down no further disconnected signal will come, so finish is called
    // directly.
    if (socket_->state() == QAbstractSocket::UnconnectedState)
        return finish();
    connect(socket_, &QTcpSocket::disconnected, this, &HttpConnection::finish);
    // A peer that stops reading could hold up the shutdown; after five seconds the unsent data is
    // given up. Destroying this object cancels the timer.
    QTimer::singleShot(5000, this, [this] {
        socket_->abort();
        finish();
    });
}

void HttpConnection::finish()
{
    // The disconnected signal and the timer can both lead here, but the owner must hear of the end
    // just once.
    if (finished_)
        return;
    finished_ = true;
    emit finished();
}
