/*
 * Listens to the attach event only while enabled; zeroing the handle lets the next OnEnable
 * subscribe again.
 */
#include "rope/event_react.h"

#include "rope/event_caller.h"

void EventReact::OnEnable() {
    if (!registerToConnectToPole || subscription) return;
    subscription = EventCaller::connectToPole.Add([this] { ConnectToPole(); }, this);
}

void EventReact::OnDisable() {
    if (!subscription) return;
    EventCaller::connectToPole.Remove(subscription);
    subscription = 0;
}
