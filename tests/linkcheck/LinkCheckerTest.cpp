/*
 * Runs a LinkChecker against HTTP servers on loopback and compares the record it reports for an
 * address with the expected state, status, target and note. The fixture supplies a server, a
 * resolver and options; a test registers routes and host names and adjusts the options first,
 * because run() builds its checker from them. run() starts the check, waits for the finished
 * signal and returns what the signals delivered. The tests then look from both ends, at these
 * records and at the server's own log and peak counts of requests. The last test classifies
 * address literals and uses no server.
 */
#include "LocalHttpServer.h"
#include "MapResolver.h"
#include "linkcheck/AddressRule.h"
#include "linkcheck/LinkChecker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTest>
#include <cstdlib>
#include <map>

using namespace testing_support;
using namespace linkcheck;

namespace {

struct Outcome {
  // Keyed by the address text, so an address given twice in a run leaves one entry, the later
  // record. Tests with repeated addresses count requests at the server instead.
  std::map<std::string, CheckRecord> records;
  bool ended = false;
  bool cancelled = false;
};

class LinkCheckerTest : public ::testing::Test {
 protected:
  LocalHttpServer server;
  std::shared_ptr<MapResolver> resolver = std::make_shared<MapResolver>();
  CheckOptions options;

  LinkCheckerTest() {
    // Nothing of these tests may leave the machine through a proxy of the environment.
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      ::unsetenv(name);
    resolver->add(QStringLiteral("site.test"), QHostAddress(QHostAddress::LocalHost));
    options.allowLocal = true;
    options.timeLimitMs = 1500;
  }

  std::string url(const std::string &path, const std::string &host = "site.test", const char *scheme = "http") const {
    return std::string(scheme) + "://" + host + ":" + std::to_string(server.port()) + path;
  }

  // Collects what the checker reports.
  static void watch(LinkChecker &checker, Outcome &outcome) {
    // The signal carries an index, which address() turns back into text. Both lambdas hold
    // references to the caller's checker and outcome, so these must live while signals are
    // delivered.
    QObject::connect(&checker, &LinkChecker::checked, [&](std::size_t index, const CheckRecord &record) {
      outcome.records[checker.address(index)] = record;
    });
    QObject::connect(&checker, &LinkChecker::finished, [&](bool cancelled) {
      outcome.ended = true;
      outcome.cancelled = cancelled;
    });
  }

  // Runs a check to its end, within a bound of its own.
  Outcome run(std::vector<std::string> addresses, int boundMs = 30000) {
    LinkChecker checker(options, resolver);
    Outcome outcome;
    // Connected before start(), so that nothing reported early is lost.
    watch(checker, outcome);
    checker.start(std::move(addresses));
    // EXPECT, since ASSERT cannot be used in a function that returns a value. When the bound runs
    // out, the caller gets the records collected so far.
    EXPECT_TRUE(waitFor([&] { return outcome.ended; }, boundMs)) << "the check did not end";
    return outcome;
  }
};

TEST_F(LinkCheckerTest, EveryAnswerGivesItsState) {
  server.route("/ok", HttpAnswer{});
  server.route("/gone", HttpAnswer{HttpAnswer::Normal, 404, {}, {}});
  server.route("/broken", HttpAnswer{HttpAnswer::Normal, 503, {}, {}});
  server.route("/perm", redirect(301, url("/ok").c_str()));
  server.route("/perm308", redirect(308, "/ok"));  // relative, resolved against the address
  server.route("/temp", redirect(302, url("/ok").c_str()));
  // A permanent hop and then a temporary one: the table expects Moved, so one temporary hop keeps
  // the chain from counting as permanent.
  server.route("/mixed", redirect(301, "/temp"));
  server.route("/permgone", redirect(301, "/gone"));
  server.route("/loop1", redirect(301, "/loop2"));
  server.route("/loop2", redirect(301, "/loop1"));
  server.route("/tofile", redirect(301, "file:///etc/passwd"));
  // From /step0, five followed redirects lead to /step5, whose own 302 is then reported with
  // TooManyRedirects. /step6 has a route as well, so its count of 0 below shows that the checker
  // stopped, not that the chain ended.
  for (int i = 0; i < 7; ++i)
    server.route("/step" + QByteArray::number(i), redirect(302, "/step" + QByteArray::number(i + 1)));
  server.route("/hang", HttpAnswer{HttpAnswer::Hang, 0, {}, {}});
  server.route("/close", HttpAnswer{HttpAnswer::Close, 0, {}, {}});
  // The hanging page gets a host name of its own, so that its silence cannot be held against
  // site.test, whose pages are checked in the same run.
  resolver->add(QStringLiteral("silent.test"), QHostAddress(QHostAddress::LocalHost));

  const std::string refused = "http://site.test:" + std::to_string(closedPort()) + "/";
  struct Case {
    std::string address;
    LinkState state;
    int status;
    std::string target;
    CheckNote note;
  };
  // The end of a chain decides: /permgone goes by 301 to a 404 and is a ClientError, while /perm
  // goes to a 200 and counts as moved. A chain broken off by a loop, a foreign scheme or too many
  // hops keeps the redirect's status, has no target and gives the reason in the note. Status 0
  // means that no HTTP answer came.
  const std::vector<Case> cases = {
      {url("/ok"), LinkState::Reachable, 200, "", CheckNote::None},
      {url("/gone"), LinkState::ClientError, 404, "", CheckNote::None},
      {url("/broken"), LinkState::ServerError, 503, "", CheckNote::None},
      {url("/perm"), LinkState::MovedPermanently, 200, url("/ok"), CheckNote::None},
      {url("/perm308"), LinkState::MovedPermanently, 200, url("/ok"), CheckNote::None},
      {url("/temp"), LinkState::Moved, 200, url("/ok"), CheckNote::None},
      {url("/mixed"), LinkState::Moved, 200, url("/ok"), CheckNote::None},
      {url("/permgone"), LinkState::ClientError, 404, "", CheckNote::None},
      {url("/loop1"), LinkState::MovedPermanently, 301, "", CheckNote::RedirectLoop},
      {url("/tofile"), LinkState::MovedPermanently, 301, "", CheckNote::RedirectScheme},
      {url("/step0"), LinkState::Moved, 302, "", CheckNote::TooManyRedirects},
      {url("/hang", "silent.test"), LinkState::NoAnswer, 0, "", CheckNote::None},
      {url("/close"), LinkState::NoAnswer, 0, "", CheckNote::None},
      {"http://nowhere.invalid/", LinkState::NoSuchHost, 0, "", CheckNote::None},
      {refused, LinkState::Refused, 0, "", CheckNote::None},
      {"ftp://site.test/file", LinkState::NotChecked, 0, "", CheckNote::NotHttp},
      {"www.ohne-schema.de", LinkState::NotChecked, 0, "", CheckNote::NotHttp},
  };
  std::vector<std::string> addresses;
  for (const Case &c : cases) addresses.push_back(c.address);
  Outcome outcome = run(addresses);
  EXPECT_FALSE(outcome.cancelled);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.address);
    // operator[] below would insert an empty record for an address that was never reported, so its
    // presence is checked first.
    ASSERT_EQ(outcome.records.count(c.address), 1u);
    const CheckRecord &r = outcome.records[c.address];
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.httpStatus, c.status);
    EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.note, c.note);
    EXPECT_LE(std::abs(r.checkedAt.secsTo(QDateTime::currentDateTimeUtc())), 60);
  }
  EXPECT_EQ(server.requestsTo("/step5"), 1);
  EXPECT_EQ(server.requestsTo("/step6"), 0) << "no more than five redirects are followed";
  EXPECT_EQ(server.requestsTo("/loop1"), 1);
}

TEST_F(LinkCheckerTest, TlsHandshakeWithAPlainServerFails) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "QtNetwork has no TLS backend here";
  server.route("/ok", HttpAnswer{});
  Outcome outcome = run({url("/ok", "site.test", "https")});
  EXPECT_EQ(outcome.records.begin()->second.state, LinkState::TlsError);
}

TEST_F(LinkCheckerTest, ServerThatRefusesHeadIsAskedWithGetAndItsBodyIsCutOff) {
  // Makes a route that rejects HEAD with 405 and answers other methods as onGet says. The inner
  // lambda copies onGet, because the server calls it after the outer one has returned.
  auto headRefused = [](HttpAnswer::Kind onGet) {
    return [onGet](const HttpRequest &request) {
      if (request.method == "HEAD") return HttpAnswer{HttpAnswer::Normal, 405, {}, {}};
      return HttpAnswer{onGet, 200, {}, QByteArray(100, 'b')};
    };
  };
  server.route("/nohead", headRefused(HttpAnswer::Normal));
  server.route("/endless", headRefused(HttpAnswer::Endless));
  Outcome outcome = run({url("/nohead"), url("/endless")});
  EXPECT_EQ(outcome.records[url("/nohead")].state, LinkState::Reachable);
  // Read to its end, the endless body would have run into the time limit.
  EXPECT_EQ(outcome.records[url("/endless")].state, LinkState::Reachable);
  std::vector<QByteArray> methods;
  // Requests of the two addresses may interleave in the log. Filtering by target leaves those for
  // /nohead in their order of arrival, which shows that GET came after the refused HEAD.
  for (const HttpRequest &request : server.requests())
    if (request.target == "/nohead") methods.push_back(request.method);
  EXPECT_EQ(methods, (std::vector<QByteArray>{"HEAD", "GET"}));
}

TEST_F(LinkCheckerTest, NoCookieIsSentBack) {
  HttpAnswer withCookie;
  withCookie.headers = {{"Set-Cookie", "session=geheim; Path=/"}};
  server.route("/cookie", withCookie);
  server.route("/ok", HttpAnswer{});
  // In parallel, the later requests could leave before the cookie had arrived, and its absence
  // would prove nothing.
  options.maxParallel = 1;  // one after the other
  run({url("/cookie"), url("/ok"), url("/cookie")});
  ASSERT_EQ(server.requests().size(), 3u);
  for (const HttpRequest &request : server.requests()) EXPECT_FALSE(request.headers.contains("cookie"));
}

TEST_F(LinkCheckerTest, PrivateAndLoopbackHostsAreLeftAloneUnlessAllowed) {
  server.route("/ok", HttpAnswer{});
  options.allowLocal = false;
  // The same machine by name, by IPv4 literal and by IPv6 literal: the rule has to hold for
  // literals too, which need no lookup.
  Outcome outcome = run({url("/ok"), "http://127.0.0.1:" + std::to_string(server.port()) + "/ok",
                         "http://[::1]:" + std::to_string(server.port()) + "/ok"});
  for (const auto &[address, record] : outcome.records) {
    SCOPED_TRACE(address);
    EXPECT_EQ(record.state, LinkState::NotChecked);
    EXPECT_EQ(record.note, CheckNote::PrivateHost);
  }
  EXPECT_EQ(server.requests().size(), 0u);
  // "localhost" through the system's own resolver, which finds it without asking the network.
  LinkChecker checker(options, std::make_shared<SystemResolver>());
  CheckRecord record;
  bool ended = false;
  QObject::connect(&checker, &LinkChecker::checked, [&](std::size_t, const CheckRecord &r) { record = r; });
  QObject::connect(&checker, &LinkChecker::finished, [&] { ended = true; });
  checker.start({"http://localhost:" + std::to_string(server.port()) + "/ok"});
  ASSERT_TRUE(waitFor([&] { return ended; }, 10000));
  EXPECT_EQ(record.state, LinkState::NotChecked);
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(LinkCheckerTest, RequestGoesToTheAddressLookedAtWithTheNameInItsHostHeader) {
  server.route("/ok", HttpAnswer{});
  resolver->add(QStringLiteral("Gross.Test"), QHostAddress(QHostAddress::LocalHost));
  run({url("/ok", "gross.test"), url("/ok", "gross.test")});
  EXPECT_EQ(resolver->lookups, 1) << "a host is looked up once per run";
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].host, "gross.test:" + QByteArray::number(server.port()));
}

TEST_F(LinkCheckerTest, ProxyOfTheSettingsIsUsedByName) {
  server.route("/page", HttpAnswer{});
  // A proxy on this machine that the local resolver knows nothing about.
  QNetworkProxy::setApplicationProxy(
      QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.port()));
  // The resolver has no entry for this name, so the page is reachable only if the proxy gets the
  // request with the name in it. A proxied HTTP request has the whole address in its request line,
  // which the last check looks for.
  Outcome outcome = run({"http://weit-weg.test/page"});
  // The application proxy holds for the whole process and would redirect the tests that follow. It
  // is reset before the checks, as a failing ASSERT leaves the test at once.
  QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  EXPECT_EQ(outcome.records.begin()->second.state, LinkState::Reachable);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "http://weit-weg.test/page");
}

TEST_F(LinkCheckerTest, CancelStopsEveryRequestAndRecordsNothingMore) {
  server.route("/hang", HttpAnswer{HttpAnswer::Hang, 0, {}, {}});
  server.route("/ok", HttpAnswer{});
  // Long enough that no hanging request runs out of time during the test; only the cancel can end
  // them.
  options.timeLimitMs = 60000;
  std::vector<std::string> addresses{url("/ok")};
  // One hanging page on each of 40 hosts, so a limit per host does not come into play. With 32
  // requests under way, 8 addresses are still waiting when the cancel comes, and these must never
  // be sent.
  for (int i = 0; i < 40; ++i) {
    QString host = QStringLiteral("h%1.test").arg(i);
    resolver->add(host, QHostAddress(QHostAddress::LocalHost));
    addresses.push_back(url("/hang", host.toStdString()));
  }
  LinkChecker checker(options, resolver);
  Outcome outcome;
  watch(checker, outcome);
  checker.start(addresses);
  ASSERT_TRUE(waitFor([&] { return server.requests().size() >= 32 && outcome.records.size() == 1; }, 10000));
  checker.cancel();
  // No event loop runs between cancel() and this line, so finished has to be emitted within
  // cancel() itself.
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_FALSE(checker.running());
  // A request sent just before the cancel may still be on its way to the server.
  QTest::qWait(100);
  const std::size_t requestsAtCancel = server.requests().size();
  EXPECT_LE(requestsAtCancel, 33u) << "at most 32 at once, and the one after the answered address";
  QTest::qWait(300);
  EXPECT_EQ(server.requests().size(), requestsAtCancel) << "no request starts after the cancel";
  EXPECT_EQ(outcome.records.size(), 1u) << "only the answered address has a result";
  EXPECT_EQ(outcome.records[url("/ok")].state, LinkState::Reachable);
}

TEST_F(LinkCheckerTest, HostThatNeverAnswersHoldsUpOneRequest) {
  server.route("/hang", HttpAnswer{HttpAnswer::Hang, 0, {}, {}});
  server.route("/ok", HttpAnswer{});
  resolver->add(QStringLiteral("alive.test"), QHostAddress(QHostAddress::LocalHost));
  options.timeLimitMs = 400;
  std::vector<std::string> addresses;
  for (int i = 0; i < 12; ++i) addresses.push_back(url("/hang?" + std::to_string(i)));
  // A host that has answered keeps being asked, though one of its pages hangs.
  for (int i = 0; i < 5; ++i) addresses.push_back(url("/ok?" + std::to_string(i), "alive.test"));
  addresses.push_back(url("/hang?alive", "alive.test"));
  Outcome outcome = run(addresses);
  EXPECT_EQ(server.requestsTo("/hang?alive"), 1);
  EXPECT_EQ(server.requests().size(), 1u + 6u) << "one request to the silent host, every one to the other";
  int silent = 0;
  for (const auto &[address, record] : outcome.records) {
    SCOPED_TRACE(address);
    const bool ok = address.find("/ok") != std::string::npos;
    EXPECT_EQ(record.state, ok ? LinkState::Reachable : LinkState::NoAnswer);
    silent += record.note == CheckNote::HostSilent;
  }
  // Of the twelve addresses on site.test one is asked and eleven are given up with the note.
  // /hang?alive is NoAnswer as well, but after a request of its own, so it does not add to the
  // count.
  EXPECT_EQ(silent, 11);
}

TEST_F(LinkCheckerTest, TenThousandAddressesOnFiveHundredHostsKeepTheLimits) {
  QList<QHostAddress> loopbacks;
  for (int i = 1; i <= 8; ++i) loopbacks << QHostAddress(QStringLiteral("127.0.0.%1").arg(i));
  LocalHttpServer many(loopbacks);
  many.route("/page", HttpAnswer{});
  // Without a delay the server counts, answers and uncounts a request in one go, and its peak
  // would stay at 1 however many the checker sends.
  many.setDelay(2);
  std::vector<std::string> addresses;
  for (int i = 0; i < 10000; ++i) {
    // The listener depends on the host alone, so a host keeps one address and port through its 20
    // addresses. For i = 1234 the host is 234 and the listener 234 % 8 = 2. Adding the name again
    // just repeats the same mapping.
    const int host = i % 500, listener = host % many.listeners();
    const QString name = QStringLiteral("host%1.test").arg(host);
    resolver->add(name, loopbacks[listener]);
    addresses.push_back("http://" + name.toStdString() + ":" + std::to_string(many.port(listener)) +
                        "/page?n=" + std::to_string(i));
  }
  options.timeLimitMs = 20000;
  Outcome outcome = run(addresses, 120000);
  ASSERT_EQ(outcome.records.size(), 10000u);
  int reachable = 0;
  for (const auto &[address, record] : outcome.records) reachable += record.state == LinkState::Reachable;
  EXPECT_EQ(reachable, 10000);
  EXPECT_EQ(many.requests().size(), 10000u);
  EXPECT_LE(many.mostAtOnce(), 32);
  EXPECT_GE(many.mostAtOnce(), 16) << "the requests run side by side";
  // The server counts by Host header, port included; as each host has one port here, that is a
  // count per host.
  EXPECT_LE(many.mostAtOnceForOneHost(), 2);
  EXPECT_EQ(resolver->lookups, 500);
}

TEST(AddressRule, LocalNetworksAreKnown) {
  struct Case {
    const char *address;
    bool local;
  };
  const Case cases[] = {
      {"10.1.2.3", true},
      {"172.16.0.1", true},
      {"172.31.255.255", true},
      {"172.32.0.1", false},
      {"192.168.178.1", true},
      {"127.0.0.5", true},
      {"169.254.1.1", true},
      {"100.64.0.1", true},
      {"0.0.0.0", true},
      {"255.255.255.255", true},
      {"224.0.0.251", true},
      {"8.8.8.8", false},
      {"93.184.216.34", false},
      {"::1", true},
      {"::", true},
      {"fe80::1", true},
      {"fd12:3456::1", true},
      {"ff02::1", true},
      {"::ffff:192.168.0.1", true},
      {"::ffff:8.8.8.8", false},
      {"64:ff9b::10.0.0.1", true},
      {"64:ff9b::8.8.8.8", false},
      {"2001:4860:4860::8888", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(isLocalAddress(QHostAddress(QString::fromLatin1(c.address))), c.local) << c.address;
}

}  // namespace
