/*
 * Accepts loopback connections, reads one request from each and answers it as its route says,
 * driven by the Qt event loop, so a test must let events run. onConnection() makes an entry for
 * the socket, and onData() fills its buffer until the headers are complete, then logs and counts
 * the request and passes it to answer(), at once or after the delay. uncount() takes it out of the
 * running counts once, whether the answer or the disconnect comes first.
 */
#include "LocalHttpServer.h"

#include <QTimer>
#include <stdexcept>

namespace testing_support {
namespace {
// Bounds what a request may hold before the server gives up on it.
constexpr int MaxRequestBytes = 64 * 1024;
constexpr qint64 EndlessChunk = 64 * 1024;
// 256 MiB, summed over all endless answers of one server, since the byte count is a member and is
// not reset.
constexpr std::size_t EndlessMost = std::size_t(256) << 20;

QByteArray reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}
}  // namespace

LocalHttpServer::LocalHttpServer(const QList<QHostAddress> &addresses) {
  for (const QHostAddress &address : addresses) {
    if (!address.isLoopback()) throw std::invalid_argument("the test server listens on loopback addresses only");
    auto server = std::make_unique<QTcpServer>();
    server->setMaxPendingConnections(1000);
    // Port 0 lets the system pick a free port, which port() reads back later.
    if (!server->listen(address, 0)) throw std::runtime_error("cannot listen on " + address.toString().toStdString());
    QTcpServer *raw = server.get();
    connect(raw, &QTcpServer::newConnection, this, [this, raw] { onConnection(raw); });
    servers_.push_back(std::move(server));
  }
}

LocalHttpServer::~LocalHttpServer() {
  // The sockets are children of the servers and go with them. Their handlers are cut off first, or
  // a disconnect during the teardown would still change connections_ while this loop's owner is
  // being destroyed.
  for (auto &[socket, connection] : connections_) socket->disconnect(this);
  servers_.clear();
}

// Compares the end of the target, so that a proxied request with a whole address in its request
// line counts too. The query takes part: "/hang" does not match "/hang?3".
int LocalHttpServer::requestsTo(const QByteArray &path) const {
  int count = 0;
  for (const HttpRequest &request : requests_)
    if (request.target == path || request.target.endsWith(path)) ++count;
  return count;
}

void LocalHttpServer::onConnection(QTcpServer *server) {
  while (QTcpSocket *socket = server->nextPendingConnection()) {
    connections_[socket] = Connection{};
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      // Must come before the erase, since uncount() finds the host through the entry.
      uncount(socket);
      connections_.erase(socket);
      socket->deleteLater();
    });
  }
}

void LocalHttpServer::onData(QTcpSocket *socket) {
  Connection &connection = connections_[socket];
  connection.buffer += socket->readAll();
  // One request per connection: later data is read but not looked at.
  if (connection.answered) return;
  if (connection.buffer.startsWith('\x16')) {
    // A TLS handshake to this plain server: it answers in plain text, as web servers do.
    socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    connection.answered = true;
    socket->disconnectFromHost();
    return;
  }
  const qsizetype end = connection.buffer.indexOf("\r\n\r\n");
  if (end < 0) {
    // abort() can run the disconnected handler at once, which erases the entry that connection
    // refers to, so nothing may use it afterwards.
    if (connection.buffer.size() > MaxRequestBytes) socket->abort();
    return;
  }
  HttpRequest request;
  const QList<QByteArray> lines = connection.buffer.left(end).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.target = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Only the first colon splits, so a Host value keeps the one before its port.
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  request.host = request.headers.value("host");
  connection.answered = true;
  connection.counted = true;
  connection.host = request.host;
  if (recording_) requests_.push_back(request);
  mostAtOnce_ = std::max(mostAtOnce_, ++atOnce_);
  mostPerHost_ = std::max(mostPerHost_, ++perHost_[request.host]);
  if (delayMs_ > 0)
    QTimer::singleShot(delayMs_, socket, [this, socket, request] { answer(socket, request); });
  else
    answer(socket, request);
}

void LocalHttpServer::uncount(QTcpSocket *socket) {
  auto it = connections_.find(socket);
  if (it == connections_.end() || !it->second.counted) return;
  it->second.counted = false;
  --atOnce_;
  --perHost_[it->second.host];
}

void LocalHttpServer::answer(QTcpSocket *socket, const HttpRequest &request) {
  QByteArray path = request.target;
  if (path.startsWith("http://")) path = path.mid(path.indexOf('/', 7));  // through a proxy
  if (const qsizetype query = path.indexOf('?'); query >= 0) path.truncate(query);
  auto route = routes_.find(path);
  HttpAnswer answer = route == routes_.end() ? HttpAnswer{HttpAnswer::Normal, 404, {}, {}} : route->second(request);
  // Stays counted as running until the client disconnects.
  if (answer.kind == HttpAnswer::Hang) return;
  if (answer.kind == HttpAnswer::Close) {
    uncount(socket);
    socket->disconnectFromHost();
    return;
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
  for (const auto &[name, value] : answer.headers) head += name + ": " + value + "\r\n";
  if (answer.kind == HttpAnswer::Endless) {
    head += "Content-Type: application/octet-stream\r\n\r\n";
    socket->write(head);
    // Writes on while the client reads, up to a bound that no check may reach.
    auto *writer = new QTimer(socket);
    connect(writer, &QTimer::timeout, socket, [this, socket, writer] {
      if (socket->state() != QAbstractSocket::ConnectedState || endlessBytes_ >= EndlessMost) return writer->stop();
      // Refills only when less than one chunk is waiting, so at most about 128 KiB are queued for
      // a slow client.
      if (socket->bytesToWrite() < EndlessChunk) {
        socket->write(QByteArray(EndlessChunk, 'x'));
        endlessBytes_ += std::size_t(EndlessChunk);
      }
    });
    writer->start(1);
    return;
  }
  head += "Content-Length: " + QByteArray::number(request.method == "HEAD" ? 0 : answer.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  socket->write(head);
  if (request.method != "HEAD") socket->write(answer.body);
  // Uncounted before the close: the client may send its next request as soon as it sees the end,
  // and this one would still add to the peaks.
  uncount(socket);
  socket->disconnectFromHost();
}

HttpAnswer redirect(int status, const QByteArray &location) {
  HttpAnswer answer;
  answer.status = status;
  answer.headers = {{"Location", location}};
  return answer;
}

quint16 closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
  // Read before close(), after which serverPort() gives 0.
  quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace testing_support
