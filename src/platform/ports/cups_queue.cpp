// CUPS queues through libcups: the connection with bounded waits, the queue's
// state from its printer attributes, and a job of one document. Leaves out
// everything about what the document holds.
#include "platform/ports/cups_queue.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netdb.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

namespace cupsq {
namespace {

constexpr int kConnectMs = 3000;           // connect and name look-up timeout, milliseconds
constexpr double kAnswerSeconds = 3;       // longest wait for the answer to a request
constexpr double kDocumentSeconds = 10;    // longest wait while a document is sent and taken
constexpr size_t kQueueNameMax = 127;      // bytes, the longest name CUPS gives a queue
constexpr size_t kWriteChunk = 64 * 1024;  // bytes sent to the server at a time

// CUPS queue names are printable, with no space and none of the characters that
// end or split a URI path or a name@host (the rule lpadmin applies, ASCII only).
bool IsQueueName(const std::string& name) {
  if (name.empty() || name.size() > kQueueNameMax) return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c > ' ' && c < 0x7f && std::strchr("/\\#?'\"@", c) == nullptr;
  });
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
http_addrlist_t* AddressesOf(const std::string& host, int port) {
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
  const timespec limit{kConnectMs / 1000, (kConnectMs % 1000) * 1000000L};
  while (gai_suspend(requests, 1, &limit) == EAI_INTR) {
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

// A connection to the server libcups is set to, read afresh each time so that a
// changed CUPS_SERVER counts; null when none could be made in time.
class Server {
 public:
  Server() {
    cupsSetServer(nullptr);
    cupsSetPasswordCB2(NoPassword, nullptr);
    const std::string host = cupsServer();
    const int port = ippPort();
    http_addrlist_t* addresses = nullptr;
    if (!NeedsNoLookup(host)) {
      addresses = AddressesOf(host, port);
      if (!addresses) return;
    }
    http_ = httpConnect2(host.c_str(), port, addresses, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr);
    httpAddrFreeList(addresses);
    if (http_) httpSetTimeout(http_, kAnswerSeconds, nullptr, nullptr);
  }
  ~Server() {
    if (http_) httpClose(http_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  http_t* http() const { return http_; }

 private:
  http_t* http_ = nullptr;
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
  if (id == 0) *why = "CUPS queue " + name + " refused the job: " + cupsLastErrorString();
  ippDelete(answer);
  return id;
}

// Sends the document of job `id` on queue `name`; false with the reason in *why.
bool SendDocument(http_t* http, const std::string& name, int id, const std::string& title, JobFormat format,
                  std::string_view document, std::string* why) {
  const char* mime = format == JobFormat::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
  httpSetTimeout(http, kDocumentSeconds, nullptr, nullptr);
  const char* documentName = title.empty() ? nullptr : title.c_str();
  if (cupsStartDocument(http, name.c_str(), id, documentName, mime, 1) != HTTP_STATUS_CONTINUE) {
    *why = "CUPS would not take the document: " + std::string(cupsLastErrorString());
    return false;
  }
  for (size_t at = 0; at < document.size(); at += kWriteChunk) {
    const size_t count = std::min(kWriteChunk, document.size() - at);
    if (cupsWriteRequestData(http, document.data() + at, count) != HTTP_STATUS_CONTINUE) {
      *why = "the document could not be sent to CUPS: " + std::string(cupsLastErrorString());
      cupsFinishDocument(http, name.c_str());
      return false;
    }
  }
  if (cupsFinishDocument(http, name.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    *why = "CUPS did not accept the document: " + std::string(cupsLastErrorString());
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
  Server server;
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
  if (SendDocument(server.http(), destination.name, id, title, format, document, why)) return true;
  cupsCancelJob2(server.http(), destination.name.c_str(), id, 0);
  return false;
}

}  // namespace

QueueState StateOf(const std::string& queue) {
  if (!queue.empty() && !IsQueueName(queue)) return QueueState::Missing;
  Server server;
  if (!server.http()) return QueueState::NoServer;
  const Destination destination = Resolve(server.http(), queue);
  if (destination.state != QueueState::Ready) return destination.state;
  return AskState(server.http(), destination.name);
}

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
  if (!sent && error) *error = why;
  return sent;
}

}  // namespace cupsq
