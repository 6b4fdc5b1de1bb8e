/*
 * Defines the static event that is shared by all EventCaller instances.
 */
#include "rope/event_caller.h"

engine::Event<> EventCaller::connectToPole;
