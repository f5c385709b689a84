// CUPS queues through libcups: the connection with one deadline a request, the
// queue's state from its printer attributes, and a job of one document. Leaves out
// everything about what the document holds.
#include "platform/ports/cups_queue.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netdb.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cupsq {
namespace {

constexpr int kSliceMs = 100;              // a wait is cut into slices this long, the wait step between
constexpr size_t kQueueNameMax = 127;      // bytes, the longest name CUPS gives a queue
constexpr size_t kWriteChunk = 64 * 1024;  // bytes sent to the server at a time

// CUPS queue names are printable, with no space and none of the characters that
// end or split a URI path or a name@host (the rule lpadmin applies, ASCII only),
// and are no step of a path.
bool IsQueueName(const std::string& name) {
  // "." and ".." would be steps of the request's path: "/printers/.." is no queue.
  if (name.empty() || name.size() > kQueueNameMax || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c > ' ' && c < 0x7f && std::strchr("/\\#?'\"@", c) == nullptr;
  });
}

Timeouts timeouts;           // the limits in force; SetTimeouts changes them
WaitStep waitStep = nullptr;  // run between the slices of a wait; SetWaitStep sets it

using Clock = std::chrono::steady_clock;

// The moment a request must be over by.
class Deadline {
 public:
  explicit Deadline(double seconds)
      : at_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}
  Clock::time_point at() const { return at_; }
  bool Passed() const { return Clock::now() >= at_; }
  // Milliseconds left, at most `most`, at least 0.
  int MsLeft(int most) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at_ - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, most));
  }

 private:
  Clock::time_point at_;
};

// What the wait step threw (the window closed, say): it is kept while libcups, which
// is C, is between us and the caller, and thrown again once the request is over.
std::exception_ptr thrownInStep;

void Step() {
  if (!waitStep || thrownInStep) return;
  try {
    waitStep();
  } catch (...) {
    thrownInStep = std::current_exception();
  }
}

// True when the request is to end now: a step threw.
bool Abandoned() { return thrownInStep != nullptr; }

// Throws again what a wait step threw during the request that just ended.
void ThrowWhatTheStepThrew() {
  if (!thrownInStep) return;
  std::exception_ptr thrown = thrownInStep;
  thrownInStep = nullptr;
  std::rethrow_exception(thrown);
}

// No password prompt: a queue that wants one is refused, instead of a prompt on
// whatever terminal the program runs in.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// ---- name look-up with a deadline ----

// A look-up request that the resolver's thread may still hold after a timeout.
struct Lookup {
  std::string host, service;
  addrinfo hints{};
  gaicb request{};
};

// Appends libcups' form of every address in `found` to *list.
void AppendAddresses(const addrinfo* found, const std::string& service, http_addrlist_t** list) {
  http_addrlist_t** tail = list;
  while (*tail) tail = &(*tail)->next;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    char numeric[NI_MAXHOST];
    if (getnameinfo(a->ai_addr, a->ai_addrlen, numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    *tail = httpAddrGetList(numeric, a->ai_family, service.c_str());
    while (*tail) tail = &(*tail)->next;
  }
}

// The addresses of host name `host`, looked up within the connect timeout, so that a
// name server that does not answer cannot hold the program; null when none.
http_addrlist_t* AddressesOf(const std::string& host, int port, const Deadline& deadline) {
  auto* lookup = new Lookup{host, std::to_string(port)};
  lookup->hints.ai_socktype = SOCK_STREAM;
  lookup->request.ar_name = lookup->host.c_str();
  lookup->request.ar_service = lookup->service.c_str();
  lookup->request.ar_request = &lookup->hints;
  gaicb* requests[] = {&lookup->request};
  if (getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) {
    delete lookup;
    return nullptr;
  }
  const Deadline lookupBy(std::min(timeouts.connectMs, deadline.MsLeft(timeouts.connectMs)) / 1000.0);
  while (gai_error(&lookup->request) == EAI_INPROGRESS && !lookupBy.Passed() && !Abandoned()) {
    const int ms = lookupBy.MsLeft(kSliceMs);
    const timespec slice{ms / 1000, (ms % 1000) * 1000000L};
    if (gai_suspend(requests, 1, &slice) == EAI_AGAIN) Step();
  }
  if (gai_error(&lookup->request) == EAI_INPROGRESS && gai_cancel(&lookup->request) != EAI_CANCELED) {
    return nullptr;  // still in the resolver's hands: the request is left to it
  }
  http_addrlist_t* list = nullptr;
  if (gai_error(&lookup->request) == 0) AppendAddresses(lookup->request.ar_result, lookup->service, &list);
  if (lookup->request.ar_result) freeaddrinfo(lookup->request.ar_result);
  delete lookup;
  return list;
}

// True when libcups reaches `server` without a name server: a local socket or a
// numeric address.
bool NeedsNoLookup(const std::string& server) {
  if (server.empty() || server[0] == '/' || server[0] == '[') return true;
  unsigned char address[sizeof(in6_addr)];
  return inet_pton(AF_INET, server.c_str(), address) == 1 || inet_pton(AF_INET6, server.c_str(), address) == 1;
}

// ---- the connection ----

// Cuts the connection of a request when its deadline passes, from a thread of its
// own, so that a server that trickles its answer faster than a wait's slice still
// cannot keep the request going: the socket is shut down (through a duplicate of
// its descriptor, so libcups' own is never touched from here) and every wait on it
// ends at once.
class Watchdog {
 public:
  Watchdog(int fd, Clock::time_point at) : fd_(::dup(fd)), at_(at), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    woken_.notify_one();
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  // A new deadline for what follows (the document after the job).
  void Until(Clock::time_point at) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      at_ = at;
    }
    woken_.notify_one();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      const Clock::time_point at = at_;
      if (woken_.wait_until(lock, at, [&] { return done_ || at_ != at; })) {
        if (done_) return;
        continue;  // a new deadline
      }
      if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
      return;
    }
  }

  int fd_;
  Clock::time_point at_;
  bool done_ = false;
  std::mutex mutex_;
  std::condition_variable woken_;
  std::thread thread_;  // last: it starts once the rest is set
};

// A connection to the server libcups is set to, read afresh each time so that a
// changed CUPS_SERVER counts; null when none could be made by the deadline. Every
// wait on it is cut into slices, with the wait step between, and ends at the
// deadline.
class Server {
 public:
  explicit Server(double seconds) : deadline_(seconds) {
    cupsSetServer(nullptr);
    cupsSetPasswordCB2(NoPassword, nullptr);
    const std::string host = cupsServer();
    const int port = ippPort();
    http_addrlist_t* addresses = nullptr;
    if (!NeedsNoLookup(host)) {
      addresses = AddressesOf(host, port, deadline_);
      if (!addresses) return;
    }
    Connect(host, port, addresses);
    httpAddrFreeList(addresses);
    if (!http_) return;
    httpSetTimeout(http_, kSliceMs / 1000.0, KeepWaiting, this);
    watchdog_ = std::make_unique<Watchdog>(httpGetFd(http_), deadline_.at());
  }
  ~Server() {
    watchdog_.reset();
    if (http_) httpClose(http_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  http_t* http() const { return http_; }
  bool Expired() const { return deadline_.Passed() || Abandoned(); }
  // A new deadline, `seconds` from now, for the rest of the request.
  void Allow(double seconds) {
    deadline_ = Deadline(seconds);
    if (watchdog_) watchdog_->Until(deadline_.at());
  }

 private:
  // Tries to connect in slices until the connect timeout or the deadline, whichever
  // comes first; a refusal, which comes at once, is not tried again.
  void Connect(const std::string& host, int port, http_addrlist_t* addresses) {
    const Deadline connectBy(deadline_.MsLeft(timeouts.connectMs) / 1000.0);
    for (;;) {
      const int ms = std::max(connectBy.MsLeft(kSliceMs), 1);
      const Clock::time_point tried = Clock::now();
      http_ = httpConnect2(host.c_str(), port, addresses, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr);
      if (http_ || connectBy.Passed() || Clock::now() - tried < std::chrono::milliseconds(ms / 2)) return;
      Step();
      if (Abandoned()) return;
    }
  }
  // libcups asks, each time a slice of a wait passes with nothing, whether to go on.
  static int KeepWaiting(http_t*, void* self) {
    Step();
    return !Abandoned() && !static_cast<Server*>(self)->deadline_.Passed();
  }

  Deadline deadline_;
  http_t* http_ = nullptr;
  std::unique_ptr<Watchdog> watchdog_;
};

// Where a queue stands when its name has been resolved.
struct Destination {
  QueueState state = QueueState::Ready;
  std::string name;  // the queue, with "" resolved to the default destination
};

// The checked queue `queue` names, or the default destination for "" (the user's
// choice, LPDEST or PRINTER, before the server's; an instance after '/' is dropped).
Destination Resolve(http_t* http, const std::string& queue) {
  if (!queue.empty()) return {QueueState::Ready, queue};
  const char* found = cupsGetDefault2(http);
  if (!found) {
    const bool answered = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    return {answered ? QueueState::Missing : QueueState::NoServer, ""};
  }
  std::string name = found;
  name = name.substr(0, name.find('/'));
  if (!IsQueueName(name)) return {QueueState::Missing, ""};
  return {QueueState::Ready, name};
}

// A request of operation `op` about queue `name`, whose printer-uri and HTTP
// resource are built as libcups builds them for its own job requests.
struct QueueRequest {
  QueueRequest(ipp_op_t op, const std::string& name) : ipp(ippNewRequest(op)), resource("/printers/" + name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.c_str());
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  }
  // Sends it (libcups frees the request): the answer, or null when none came.
  ipp_t* Do(http_t* http) { return cupsDoRequest(http, ipp, resource.c_str()); }

  ipp_t* ipp;
  std::string resource;
};

// The state in the printer attributes the server gives for queue `name`.
QueueState AskState(http_t* http, const std::string& name) {
  QueueRequest request(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
  static const char* const kWanted[] = {"printer-state", "printer-is-accepting-jobs"};
  ippAddStrings(request.ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  ipp_t* answer = request.Do(http);
  if (!answer) return QueueState::NoServer;
  QueueState state = QueueState::Ready;
  if (ippGetStatusCode(answer) > IPP_STATUS_OK_CONFLICTING) {
    state = QueueState::Missing;
  } else if (ipp_attribute_t* accepting = ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
             accepting && !ippGetBoolean(accepting, 0)) {
    state = QueueState::Refusing;
  } else if (ipp_attribute_t* printer = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
             printer && ippGetInteger(printer, 0) == IPP_PSTATE_STOPPED) {
    state = QueueState::Stopped;
  }
  ippDelete(answer);
  return state;
}

// ---- the job ----

// The server's words for the last failure, which end up in a message on a terminal:
// its control characters (below 0x20, and 0x7F) are shown as \xHH. Bytes from 0x80
// on stay, for the UTF-8 of a localised message.
std::string ServerWords() {
  std::string words;
  for (const char ch : std::string_view(cupsLastErrorString())) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7F) {
      words += ch;
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    words += hex;
  }
  return words;
}

// Creates an empty job titled `title` on queue `name`: its id, or 0 with the reason
// in *why. (cupsCreateJob would first look the queue up among every destination,
// browsing the network and waiting on a default connection of its own.)
int CreateJob(http_t* http, const std::string& name, const std::string& title, std::string* why) {
  QueueRequest request(IPP_OP_CREATE_JOB, name);
  ippAddString(request.ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  if (!title.empty()) ippAddString(request.ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  ipp_t* answer = request.Do(http);
  if (!answer) {
    *why = "the CUPS server does not answer";
    return 0;
  }
  int id = 0;
  if (ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING) {
    if (ipp_attribute_t* job = ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER)) id = ippGetInteger(job, 0);
  }
  if (id == 0) *why = "CUPS queue " + name + " refused the job: " + ServerWords();
  ippDelete(answer);
  return id;
}

// Sends the document of job `id` on queue `name`; false with the reason in *why.
bool SendDocument(http_t* http, const std::string& name, int id, const std::string& title, JobFormat format,
                  std::string_view document, std::string* why) {
  const char* mime = format == JobFormat::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
  const char* documentName = title.empty() ? nullptr : title.c_str();
  if (cupsStartDocument(http, name.c_str(), id, documentName, mime, 1) != HTTP_STATUS_CONTINUE) {
    *why = "CUPS would not take the document: " + ServerWords();
    return false;
  }
  for (size_t at = 0; at < document.size(); at += kWriteChunk) {
    const size_t count = std::min(kWriteChunk, document.size() - at);
    if (cupsWriteRequestData(http, document.data() + at, count) != HTTP_STATUS_CONTINUE) {
      *why = "the document could not be sent to CUPS: " + ServerWords();
      cupsFinishDocument(http, name.c_str());
      return false;
    }
  }
  if (cupsFinishDocument(http, name.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    *why = "CUPS did not accept the document: " + ServerWords();
    return false;
  }
  return true;
}

// SendJob with the reason in *why.
bool Send(const std::string& queue, const std::string& title, JobFormat format, std::string_view document,
          std::string* why) {
  if (!queue.empty() && !IsQueueName(queue)) {
    *why = "not a CUPS queue name";
    return false;
  }
  Server server(timeouts.jobSeconds);
  if (!server.http()) {
    *why = "no CUPS server answers at " + std::string(cupsServer());
    return false;
  }
  const Destination destination = Resolve(server.http(), queue);
  if (destination.state != QueueState::Ready) {
    *why = destination.state == QueueState::NoServer ? "the CUPS server does not answer"
                                                     : "CUPS has no default destination";
    return false;
  }
  const int id = CreateJob(server.http(), destination.name, title, why);
  if (id == 0) return false;
  server.Allow(timeouts.documentSeconds);
  if (SendDocument(server.http(), destination.name, id, title, format, document, why)) return true;
  // A server that let the deadline pass is not asked again: the cancel would wait on it.
  if (!server.Expired()) cupsCancelJob2(server.http(), destination.name.c_str(), id, 0);
  return false;
}

// StateOf, with what a wait step throws kept for the caller.
QueueState AskStateOf(const std::string& queue) {
  if (!queue.empty() && !IsQueueName(queue)) return QueueState::Missing;
  Server server(timeouts.stateSeconds);
  if (!server.http()) return QueueState::NoServer;
  const Destination destination = Resolve(server.http(), queue);
  if (destination.state != QueueState::Ready) return destination.state;
  return AskState(server.http(), destination.name);
}

}  // namespace

QueueState StateOf(const std::string& queue) {
  const QueueState state = AskStateOf(queue);
  ThrowWhatTheStepThrew();
  return state;
}

void SetTimeouts(const Timeouts& limits) { timeouts = limits; }
Timeouts DefaultTimeouts() { return Timeouts{}; }
void SetWaitStep(WaitStep step) { waitStep = step; }

const char* StateWords(QueueState state) {
  switch (state) {
    case QueueState::Ready: return "ready";
    case QueueState::Refusing: return "not accepting jobs";
    case QueueState::Stopped: return "stopped";
    case QueueState::Missing: return "no such queue";
    case QueueState::NoServer: return "no CUPS server";
  }
  return "no CUPS server";
}

bool SendJob(const std::string& queue, const std::string& title, JobFormat format, std::string_view document,
             std::string* error) {
  std::string why;
  const bool sent = Send(queue, title, format, document, &why);
  ThrowWhatTheStepThrew();
  if (!sent && error) *error = why;
  return sent;
}

}  // namespace cupsq

namespace cupsq {

QueueState DefaultDestination(std::string* name) {
  QueueState state = QueueState::NoServer;
  {
    Server server(timeouts.stateSeconds);  // asked as a queue's state is
    if (server.http()) {
      const Destination destination = Resolve(server.http(), "");
      if (destination.state == QueueState::Ready) *name = destination.name;
      state = destination.state;
    }
  }
  ThrowWhatTheStepThrew();
  return state;
}

}  // namespace cupsq
