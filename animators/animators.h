#pragma once
#include "blinkers.h"
#include "handlers.h"
#include "motion.h"
#include "pulse.h"
#include "recolorers.h"
