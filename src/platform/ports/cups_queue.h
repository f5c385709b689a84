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

// The state of print queue `queue` ("" = the default destination) on the server libcups
// reaches (CUPS_SERVER, client.conf, the local socket): Ready when it exists, accepts jobs
// and is not stopped; Refusing when it rejects jobs; Stopped when it is paused; Missing when
// the server has no such queue (or no default); NoServer when no server answers. Never
// waits more than a few seconds (a connect timeout), however the server is set.
QueueState StateOf(const std::string& queue);

// A few words for the state, for a listing: "ready", "not accepting jobs", "stopped",
// "no such queue", "no CUPS server".
const char* StateWords(QueueState state);

enum class JobFormat { Pdf, Raw };

// Sends `document` to `queue` ("" = default destination) as one job titled `title`
// (application/pdf, or application/vnd.cups-raw). False with a one-line reason in *error.
bool SendJob(const std::string& queue, const std::string& title, JobFormat format, std::string_view document,
             std::string* error);

}  // namespace cupsq
