#pragma once
// The client's rule for a call the server did not take, as the COM message filter has it:
// a busy server is retried after 99 ms while fewer than 7500 ms have passed; anything else
// cancels the call.
#include <QtGlobal>

constexpr int SERVERCALL_ISHANDLED = 0;
constexpr int SERVERCALL_REJECTED = 1;
constexpr int SERVERCALL_RETRYLATER = 2;
constexpr int PENDINGMSG_WAITDEFPROCESS = 2;
constexpr int kIntervaloRepeticaoMs = 99;
constexpr qint64 kLimiteRepeticaoMs = 7500;

// 99: retry after 99 ms; -1: cancel (the call fails in the caller).
constexpr int RetryRejectedCall(int tipoRecusa, qint64 decorridoMs)
{
    return tipoRecusa == SERVERCALL_RETRYLATER && decorridoMs < kLimiteRepeticaoMs ? kIntervaloRepeticaoMs : -1;
}
constexpr int HandleInComingCall()
{
    return SERVERCALL_ISHANDLED;
}
constexpr int MessagePending()
{
    return PENDINGMSG_WAITDEFPROCESS;
}
