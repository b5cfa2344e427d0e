"""The members as the generator knows them: the roster the game declares in Classes/data/Roster.h
(a content check holds the two together), and the length of each member's pull-out course.

The art, the sounds and the table checks all count members from here; docs/adding-a-member.md says
what else one more member needs.
"""

MEMBER_COUNT = 7
MEMBERS = range(1, MEMBER_COUNT + 1)
# The reward page, stage icon and title call of everyone together come after the last member.
EVERYONE = MEMBER_COUNT + 1

# Heights of the pull-out course backgrounds. The game scrolls a course by its picture's height
# less the visible height, so these are the courses' lengths; every one scrolls, some much further.
COURSE_HEIGHT = {1: 1800, 2: 2400, 3: 2000, 4: 1900, 5: 2200, 6: 2100, 7: 2600}
