/*
 * Keeps each launch record's pointers aimed at this object's own buffers. Both constructors and
 * the copy assignment copy the records and buffers first, then re-point details.pszEnvironment and
 * session.ObjectBuffer, so a copy never points into the object it came from. Prepare resets both
 * records and both buffers to the start values.
 */
#include "state/program_start_records.h"

ProgramStartRecords::ProgramStartRecords() {
    PointIntoOwnBuffers();
}

ProgramStartRecords::ProgramStartRecords(const ProgramStartRecords& other)
    : details(other.details),
      session(other.session),
      environment_(other.environment_),
      objectBuffer_(other.objectBuffer_) {
    PointIntoOwnBuffers();
}

ProgramStartRecords& ProgramStartRecords::operator=(const ProgramStartRecords& other) {
    details = other.details;
    session = other.session;
    environment_ = other.environment_;
    objectBuffer_ = other.objectBuffer_;
    // Without this step, the copied records would keep the other object's buffer addresses, which
    // dangle once that object is destroyed.
    PointIntoOwnBuffers();
    return *this;
}

void ProgramStartRecords::Prepare(HWND notifyWindow) {
    details = PROGDETAILS{};
    details.Length = kProgramDetailsLength;
    details.swpInitial.fl = SWP_ACTIVATE;
    details.swpInitial.hwndInsertBehind = HWND_TOP;
    details.swpInitial.hwnd = notifyWindow;

    session = STARTDATA{};
    session.Length = kSessionStartLength;
    session.TraceOpt = SSF_TRACEOPT_NONE;
    session.InheritOpt = SSF_INHERTOPT_PARENT;
    session.ObjectBuffLen = kObjectBufferLength;

    environment_.fill('\0');
    objectBuffer_.fill('\0');
    PointIntoOwnBuffers();
}

void ProgramStartRecords::PointIntoOwnBuffers() {
    details.pszEnvironment = environment_.data();
    session.ObjectBuffer = objectBuffer_.data();
}
