// Simulated printer ports for tests and the headless host: nothing real is touched.
// From the first Simulate until ResetSimulation every port is simulated: a port given
// to Simulate reports statusByte and keeps what is written to it in memory (or in
// the file sinkPath); any other port is absent (parallel 0x00, serial 0x80, and it
// cannot be opened). Names that are no port are still files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ports {

void Simulate(std::string_view portName, uint8_t statusByte);
void Simulate(std::string_view portName, uint8_t statusByte, std::string sinkPath);
// Changes the status a simulated port reports.
void SetSimulatedStatus(std::string_view portName, uint8_t statusByte);
// A simulated port accepts at most `bytes` in all (a full device after that).
void SetSimulatedCapacity(std::string_view portName, size_t bytes);
// After `bytes` in all the simulated port takes nothing more and never becomes
// ready to (a printer that stopped taking data), without reporting an error.
void SetSimulatedStall(std::string_view portName, size_t bytes);
// What the simulated port received in memory, every byte in order.
const std::vector<uint8_t>& SimulatedOutput(std::string_view portName);
// Write calls and status reads the simulated port has seen.
size_t SimulatedWriteCalls(std::string_view portName);
size_t SimulatedStatusReads(std::string_view portName);
// Back to real devices; forgets every simulated port.
void ResetSimulation();
bool Simulating();

}  // namespace ports
