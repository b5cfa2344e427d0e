#pragma once

class TLayerBase;

/// The pull-out course of `member`, ready for its start (autoreleased); a number outside the roster
/// gets the first member's course.
TLayerBase* createCourse(int member);
