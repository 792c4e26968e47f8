#include "engine_fixture.h"
#include <gtest/gtest.h>
