#!/usr/bin/python3
"""Reference values for the planner's tests, from Python's datetime and
python3-dateutil's rrule (RFC 5545).

  recurrence_peer.py rules OUT   a seeded table of recurrence rules with
                                 their first 50 occurrences
  recurrence_peer.py dates OUT   automation dates with their calendar parts

Dates are written as automation day numbers (days since 30 December 1899).
A rules line holds: kind mode interval days day week_index day_type month
limit_type limit_count limit_date start corrected_start n occurrence...
(kind 1 daily, 2 weekly, 3 monthly, 4 yearly; unused fields are 0).
"""
import datetime
import random
import sys

from dateutil import rrule

EPOCH = datetime.date(1899, 12, 30)
WEEKDAYS = [rrule.MO, rrule.TU, rrule.WE, rrule.TH, rrule.FR, rrule.SA, rrule.SU]
OCCURRENCES = 50
RULES_PER_KIND = 60


def ole(day):
    return (day - EPOCH).days


def at_midnight(day):
    return datetime.datetime(day.year, day.month, day.day)


def day_filter(week_index, day_type):
    """The rrule arguments for the Nth (0-3, 4 the last) day of a type
    (0 day, 1 weekday, 2 weekend day, 3-9 Monday-Sunday)."""
    position = -1 if week_index == 4 else week_index + 1
    if day_type == 0:
        return {"bymonthday": position}
    if day_type == 1:
        days = WEEKDAYS[:5]
    elif day_type == 2:
        days = WEEKDAYS[5:]
    else:
        days = [WEEKDAYS[day_type - 3]]
    return {"byweekday": days, "bysetpos": position}


def month_day_filter(day):
    """A day of the month; days past the month's end fall on its last day."""
    if day <= 28:
        return {"bymonthday": day}
    return {"bymonthday": list(range(28, day + 1)), "bysetpos": -1}


def rule_arguments(rule):
    kind, mode = rule["kind"], rule["mode"]
    if kind == 1:
        if mode == 0:
            return rrule.DAILY, {"interval": rule["interval"]}
        return rrule.DAILY, {"byweekday": WEEKDAYS[:5]}
    if kind == 2:
        days = [WEEKDAYS[i] for i in range(7) if rule["days"] & (1 << i)]
        return rrule.WEEKLY, {"interval": rule["interval"], "byweekday": days, "wkst": rrule.MO}
    if kind == 3:
        days = month_day_filter(rule["day"]) if mode == 0 else day_filter(rule["week_index"], rule["day_type"])
        return rrule.MONTHLY, dict(interval=rule["interval"], **days)
    days = month_day_filter(rule["day"]) if mode == 0 else day_filter(rule["week_index"], rule["day_type"])
    return rrule.YEARLY, dict(bymonth=rule["month"], **days)


def corrected_start(rule, start):
    """The first day on which the rule occurs, from the start on; a weekly
    rule starts on its first selected weekday of the week."""
    if rule["kind"] == 1 and rule["mode"] == 0:
        return start
    if rule["kind"] == 2:
        first = min(i for i in range(7) if rule["days"] & (1 << i))
        return start + datetime.timedelta(days=(first - start.weekday()) % 7)
    frequency, arguments = rule_arguments(rule)
    arguments = dict(arguments, interval=1)
    return rrule.rrule(frequency, dtstart=at_midnight(start), count=1, **arguments)[0].date()


def random_rule(generator, kind):
    rule = dict(kind=kind, mode=0, interval=0, days=0, day=0, week_index=0, day_type=0, month=0)
    if kind == 1:
        rule["mode"] = generator.choice([0, 0, 1])
        rule["interval"] = generator.randint(1, 10) if rule["mode"] == 0 else 1
    elif kind == 2:
        rule["interval"] = generator.randint(1, 4)
        rule["days"] = generator.randint(1, 127)
    else:
        rule["mode"] = generator.randint(0, 1)
        if rule["mode"] == 0:
            rule["day"] = generator.choice([generator.randint(1, 28), generator.randint(29, 31)])
        else:
            rule["week_index"] = generator.randint(0, 4)
            rule["day_type"] = generator.randint(0, 9)
        if kind == 3:
            rule["interval"] = generator.randint(1, 6)
        else:
            rule["month"] = generator.randint(1, 12)
    return rule


def rules(out):
    generator = random.Random(5545)
    lines = []
    for kind in (1, 2, 3, 4):
        for _ in range(RULES_PER_KIND):
            rule = random_rule(generator, kind)
            start = datetime.date(1995, 1, 1) + datetime.timedelta(days=generator.randint(0, 15000))
            corrected = corrected_start(rule, start)
            limit_type = generator.choice([0, 0, 1, 2])
            limit_count = 10
            limit_date = EPOCH
            frequency, arguments = rule_arguments(rule)
            if limit_type == 1:
                limit_count = generator.randint(1, 60)
                arguments["count"] = limit_count
            elif limit_type == 2:
                limit_date = corrected + datetime.timedelta(days=generator.randint(0, 3000))
                arguments["until"] = datetime.datetime.combine(limit_date, datetime.time(23, 59, 59))
            occurrences = []
            for occurrence in rrule.rrule(frequency, dtstart=at_midnight(corrected), **arguments):
                occurrences.append(ole(occurrence.date()))
                if len(occurrences) == OCCURRENCES:
                    break
            fields = [kind, rule["mode"], rule["interval"], rule["days"], rule["day"], rule["week_index"],
                      rule["day_type"], rule["month"], limit_type, limit_count, ole(limit_date), ole(start),
                      ole(corrected), len(occurrences)] + occurrences
            lines.append(" ".join(str(field) for field in fields))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


def dates(out):
    """Whole days across the automation date range's useful part (before and
    after 30 December 1899, leap days, century years), then moments with a
    time of day after the epoch."""
    generator = random.Random(1899)
    days = [EPOCH, datetime.date(1899, 12, 29), datetime.date(1900, 2, 28), datetime.date(1900, 3, 1),
            datetime.date(2000, 2, 29), datetime.date(2100, 3, 1), datetime.date(1601, 1, 1),
            datetime.date(9999, 12, 31), datetime.date(100, 1, 1)]
    days += [datetime.date(1700, 1, 1) + datetime.timedelta(days=generator.randint(0, 200000)) for _ in range(300)]
    lines = []
    for day in days:
        lines.append("%d %d %d %d %d %d 0 0 0" % (ole(day), day.year, day.month, day.day,
                                                  day.isoweekday() % 7 + 1, day.timetuple().tm_yday))
    for _ in range(100):
        moment = datetime.datetime(1900, 1, 1) + datetime.timedelta(seconds=generator.randint(0, 5000000000))
        day = moment.date()
        seconds = moment.hour * 3600 + moment.minute * 60 + moment.second
        lines.append("%.10f %d %d %d %d %d %d %d %d" % (ole(day) + seconds / 86400.0, day.year, day.month, day.day,
                                                         day.isoweekday() % 7 + 1, day.timetuple().tm_yday,
                                                         moment.hour, moment.minute, moment.second))
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    {"rules": rules, "dates": dates}[sys.argv[1]](*sys.argv[2:])
