// Ports that take a whole print at once: a page file (.pdf, .png) or a CUPS queue.
// The bytes are kept until the port is closed; then the program's page maker turns
// them into the page the printer would print, and the page is written over the file
// in one piece or sent as a job.
#include "platform/ports/cups_queue.h"
#include "platform/dos/dos.h"
#include "platform/ports/port_internal.h"
#include "platform/ports/ports.h"

namespace ports {

using namespace internal;

namespace {

// A print larger than this is no screen's: the rest is refused as a write fault.
constexpr size_t kMaxDocumentBytes = 64u << 20;

struct DocumentState {
  PageMaker pageMaker = nullptr;
  std::string jobTitle = "VELTRAND";
  std::string lastError;
  Delivery lastDelivery;  // where the page of the last close went
} documents;

bool Failed(std::string reason) {
  documents.lastError = std::move(reason);
  return false;
}

// The page file of the document's stream, made by the program's page maker.
bool MakePages(const Document& document, PageFormat format, std::string* file) {
  if (documents.pageMaker == nullptr) return Failed("no page maker");
  std::string error;
  if (!documents.pageMaker(document.stream, format, PageSetupNow(), file, &error)) return Failed(error);
  return true;
}

// The job of a CUPS port: the page as a PDF, or the bytes themselves for a raw queue.
bool SendToQueue(const Document& document) {
  const bool raw = document.target.kind == TargetKind::CupsRaw;
  std::string pdf, error;
  if (!raw && !MakePages(document, PageFormat::Pdf, &pdf)) return false;
  const std::string_view job = raw ? dos::BytesView(document.stream) : std::string_view(pdf);
  if (!cupsq::SendJob(document.target.name, documents.jobTitle, raw ? cupsq::JobFormat::Raw : cupsq::JobFormat::Pdf,
                      job, &error)) {
    return Failed("CUPS queue " + QueueName(document.target) + ": " + error);
  }
  documents.lastDelivery = Delivery{Delivery::Kind::Cups, document.target.name};
  return true;
}

bool WritePageFile(const Document& document) {
  std::string file, error;
  if (!MakePages(document, document.target.format, &file)) return false;
  if (!dos::ReplaceFile(document.path, file, &error)) {
    return Failed("cannot write " + ShownPath(document.path) + ": " + error);
  }
  documents.lastDelivery = Delivery{Delivery::Kind::File, ShownPath(document.path)};
  return true;
}

}  // namespace

namespace internal {

uint16_t OpenDocument(const Target& target, std::string_view keepPath, Document* document, std::string* reason) {
  document->target = target;
  switch (target.kind) {
    case TargetKind::CupsRaw: return 0;  // the bytes go as they are
    case TargetKind::Cups:
    case TargetKind::PageFile: break;
    default: return kFileNotFound;
  }
  if (documents.pageMaker == nullptr) {
    *reason = "no page maker";
    return kAccessDenied;
  }
  if (target.kind == TargetKind::Cups) return 0;
  FileDecision decision = DecideFile(target, keepPath);
  *reason = decision.reason;
  document->path = std::move(decision.path);
  return decision.fault;
}

const std::string& JobTitle() { return documents.jobTitle; }

size_t AppendToDocument(Document& document, const uint8_t* bytes, size_t count) {
  const size_t room = kMaxDocumentBytes - document.stream.size();
  const size_t taken = count < room ? count : room;
  document.stream.insert(document.stream.end(), bytes, bytes + taken);
  return taken;
}

void ClearDocumentError() {
  documents.lastError.clear();
  documents.lastDelivery = Delivery{};
}

bool FinishDocument(Document& document) {
  switch (document.target.kind) {
    case TargetKind::PageFile: return WritePageFile(document);
    case TargetKind::Cups:
    case TargetKind::CupsRaw: return SendToQueue(document);
    default: return Failed("not a document");
  }
}

}  // namespace internal

const std::string& LastDocumentError() { return documents.lastError; }

const Delivery& LastDelivery() { return documents.lastDelivery; }

void InstallPageMaker(PageMaker maker) { documents.pageMaker = maker; }

void SetJobTitle(std::string_view title) { documents.jobTitle = title.empty() ? "VELTRAND" : std::string(title); }

}  // namespace ports
