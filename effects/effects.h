#pragma once
#include "comet.h"
#include "explosion.h"
#include "flame.h"
#include "stars_plane.h"
#include "nurbs_morph.h"
#include "comet_stream.h"
