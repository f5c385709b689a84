// CUPS print queues through libcups: the state of a queue and one document sent
// to it as a job. Talks to the server libcups is set to (CUPS_SERVER, client.conf,
// the local socket) over a connection of its own whose waits are bounded; it never
// asks for a password and never browses the network for printers. Queue names come
// from VELTRAND.PORTS and are checked before they reach the server. What a port does
// with a queue (which document, when to ask) is the port layer's business.
#pragma once

#include <string>
#include <string_view>

namespace cupsq {

enum class QueueState { Ready, Refusing, Stopped, Missing, NoServer };

// How long a request may take. The defaults suit a server on this machine or the
// local network; tests shorten them.
struct Timeouts {
  int connectMs = 3000;         // the name look-up, and the connection, each
  double stateSeconds = 5;      // the whole of asking a queue's state, connection included
  double jobSeconds = 5;        // the whole of creating a job, connection included
  double documentSeconds = 30;  // the whole of sending the document and hearing it taken
};
void SetTimeouts(const Timeouts& timeouts);
Timeouts DefaultTimeouts();

// Called about ten times a second while a request waits for the server (nullptr:
// nothing), so that a window can keep presenting and taking in input meanwhile.
// What it throws ends the request, and is thrown again by StateOf or SendJob once
// the request is over.
using WaitStep = void (*)();
void SetWaitStep(WaitStep step);

// The state of print queue `queue` ("" = the default destination) on the server libcups
// reaches (CUPS_SERVER, client.conf, the local socket): Ready when it exists, accepts jobs
// and is not stopped; Refusing when it rejects jobs; Stopped when it is paused; Missing when
// the server has no such queue (or no default); NoServer when no server answers, or
// when the answer is not complete by the state's deadline.
QueueState StateOf(const std::string& queue);

// The default destination of the server libcups reaches (as StateOf("") finds it): Ready
// with its name in *name, Missing when the server has none, NoServer when none answers.
QueueState DefaultDestination(std::string* name);

// A few words for the state, for a listing: "ready", "not accepting jobs", "stopped",
// "no such queue", "no CUPS server".
const char* StateWords(QueueState state);

enum class JobFormat { Pdf, Raw };

// Sends `document` to `queue` ("" = default destination) as one job titled `title`
// (application/pdf, or application/vnd.cups-raw), the job within its deadline and the
// document within its own. False with a one-line reason in *error.
bool SendJob(const std::string& queue, const std::string& title, JobFormat format, std::string_view document,
             std::string* error);

}  // namespace cupsq
