// The simulated ports: a stand-in for the machine's ports that keeps every byte
// sent in memory or in a sink file and reports the status bytes it is given.
#include "platform/ports/sim/sim_ports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <map>

#include "platform/ports/ports.h"

namespace ports {

namespace {

struct SimulatedPort {
  uint8_t status = 0;                  // status byte reported
  std::vector<uint8_t> output;         // bytes received (memory sink)
  std::string sinkPath;                // file sink when not empty
  size_t capacity = SIZE_MAX;          // bytes accepted in all, then a full device
  size_t stallAfter = SIZE_MAX;        // bytes accepted in all, then nothing taken
  size_t accepted = 0;                 // bytes taken so far
  size_t writeCalls = 0;               // Write calls seen
  size_t statusReads = 0;              // status bytes read
};

const std::vector<uint8_t> kNoOutput;

// Appends to the sink file; a link or anything but a regular file is not written.
void AppendToSink(const std::string& path, const uint8_t* bytes, size_t count) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    for (size_t done = 0; done < count;) {
      const ssize_t n = ::write(fd, bytes + done, count - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
}

class Simulation : public StandIn {
 public:
  std::map<std::string, SimulatedPort> ports;  // by canonical port name

  SimulatedPort* Find(std::string_view portName) {
    auto port = CanonicalPort(portName);
    if (!port) return nullptr;
    auto it = ports.find(*port);
    return it == ports.end() ? nullptr : &it->second;
  }

  bool Open(const std::string& port) override { return ports.count(port) != 0; }

  size_t Write(const std::string& port, const uint8_t* bytes, size_t count, bool* stalled) override {
    SimulatedPort& sim = ports[port];
    ++sim.writeCalls;
    const size_t limit = sim.capacity < sim.stallAfter ? sim.capacity : sim.stallAfter;
    const size_t room = limit > sim.accepted ? limit - sim.accepted : 0;
    const size_t taken = count < room ? count : room;
    if (!sim.sinkPath.empty()) {
      AppendToSink(sim.sinkPath, bytes, taken);
    } else {
      sim.output.insert(sim.output.end(), bytes, bytes + taken);
    }
    sim.accepted += taken;
    *stalled = taken < count && sim.accepted >= sim.stallAfter;
    return taken;
  }

  bool Writable(const std::string& port) override {
    const SimulatedPort& sim = ports[port];
    return sim.accepted < sim.stallAfter;
  }

  uint8_t StatusByte(const std::string& port) override {
    auto it = ports.find(port);
    if (it == ports.end()) return port[0] == 'L' ? 0x00 : 0x80;  // absent: no printer, timed out
    ++it->second.statusReads;
    return it->second.status;
  }
};

Simulation simulation;
bool simulating = false;

}  // namespace

void Simulate(std::string_view portName, uint8_t statusByte) {
  auto port = CanonicalPort(portName);
  if (!port) return;
  simulating = true;
  InstallStandIn(&simulation);
  simulation.ports[*port] = SimulatedPort{};
  simulation.ports[*port].status = statusByte;
}

void Simulate(std::string_view portName, uint8_t statusByte, std::string sinkPath) {
  auto port = CanonicalPort(portName);
  if (!port) return;
  Simulate(portName, statusByte);
  const int fd = ::open(sinkPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
  simulation.ports[*port].sinkPath = std::move(sinkPath);
}

void SetSimulatedStatus(std::string_view portName, uint8_t statusByte) {
  if (SimulatedPort* sim = simulation.Find(portName)) sim->status = statusByte;
}

void SetSimulatedCapacity(std::string_view portName, size_t bytes) {
  if (SimulatedPort* sim = simulation.Find(portName)) sim->capacity = bytes;
}

void SetSimulatedStall(std::string_view portName, size_t bytes) {
  if (SimulatedPort* sim = simulation.Find(portName)) sim->stallAfter = bytes;
}

const std::vector<uint8_t>& SimulatedOutput(std::string_view portName) {
  SimulatedPort* sim = simulation.Find(portName);
  return sim ? sim->output : kNoOutput;
}

size_t SimulatedWriteCalls(std::string_view portName) {
  SimulatedPort* sim = simulation.Find(portName);
  return sim ? sim->writeCalls : 0;
}

size_t SimulatedStatusReads(std::string_view portName) {
  SimulatedPort* sim = simulation.Find(portName);
  return sim ? sim->statusReads : 0;
}

void ResetSimulation() {
  simulating = false;
  simulation.ports.clear();
  InstallStandIn(nullptr);
}

bool Simulating() { return simulating; }

}  // namespace ports
