"""A stock session against the trading library: log in, read the price-tick table, buy, cancel, look at the account."""
import qxstock
from session import Waiting

SIDES = {"1": "buy", "2": "sell"}

# What each hook prints of its record (an answer that has one and is not a refusal).
SHOWN = {
    "onRspAccount": lambda d: f"account {d['AccountNo']} of {d['UserName']} ({d['CurrencyNo']})",
    "onRspQryTick": lambda d: f"  from {d['PriceFrom']:>8}: steps of {d['UpperTick']}",
    "onRspOrderInsert": lambda d: f"order {d['OrderNo']} accepted: {SIDES.get(d['BidAskFlag'], d['BidAskFlag'])} "
                                  f"{d['OrderQty']} {d['ContractCode']} at {d['OrderPrice'] or 'market'}",
    "onRtnOrder": lambda d: f"order {d['OrderNo']}: " + (
        "cancelled" if d["IsCanceled"] == "1" else f"{d['FilledNumber']}/{d['OrderNumber']} done"),
    "onRtnTrade": lambda d: f"filled {d['FilledNumber']} {d['TreatyCode']} at {d['FilledPrice']}, fee {d['Commsion']}",
    "onRtnCapital": lambda d: f"cash {d['Money']:.2f}, available {d['Available']:.2f} {d['CurrencyNo']}",
    "onRtnPosition": lambda d: f"position {d['ProductCode']}: {d['CanSellShares']} shares at {d['PosCostPrice']:.3f}",
    "onRspOrderCancel": lambda d: f"order {d['OrderNo']} cancelled: {d['CancelledQty']} shares",
    "onRspQryPosition": lambda d: f"  {d['ProductCode']}: {d['CanSellShares']} shares, "
                                  f"bought today {d['TodayBuyShares']}",
    "onRspQryCapital": lambda d: f"  balance {d['TodayRealtimeBalance']} {d['CurrencyNo']}, "
                                 f"commission {d['Commission']}",
}


class Session(Waiting, qxstock.StockApi):
    """Prints what the library reports; `wait` returns once a given callback has arrived for a
    request id."""

    def report(self, hook, data, error, reqid, last):
        if error.get("ErrorID"):
            print(f"  request {reqid} refused: {error['ErrorMsg']} ({error['ErrorID']})")
        elif data and hook in SHOWN:
            print(SHOWN[hook](data))
        self.arrived(hook, reqid, last, data)

    def onRspUserLogin(self, error, reqid, last):
        print(f"login: {'ok' if not error.get('ErrorID') else error['ErrorMsg']}")
        self.report("onRspUserLogin", {}, error, reqid, last)


def _data_hook(name):
    def hook(self, data, error, reqid, last):
        self.report(name, data, error, reqid, last)
    hook.__name__ = name
    return hook


# The hooks with a record all report the same way; they are set before the first instance exists.
for _name in SHOWN:
    setattr(Session, _name, _data_hook(_name))


def main():
    api = Session()
    print("library version:", api.getVersion())
    api.createStockApi(False)
    api.start()

    api.reqUserLogin({"UserId": "demo", "UserPwd": "secret"}, 1)
    api.wait("onRspAccount", 1)

    print("price-tick table:")
    api.reqQryTick({}, 2)
    api.wait("onRspQryTick", 2)

    # At or above the market price: fills at once; the position comes last.
    api.reqOrderInsert({"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1",
                        "OrderQty": "100", "OrderPrice": "400"}, 3)
    api.wait("onRtnPosition", 3)
    # Far below the market: rests until cancelled.
    api.reqOrderInsert({"ExchangeCode": "SEHK", "ContractCode": "00700", "BidAskFlag": "1",
                        "OrderQty": "100", "OrderPrice": "300", "LocalNo": "resting-1"}, 4)
    api.wait("onRtnOrder", 4)
    api.reqOrderCancel({"LocalNo": "resting-1"}, 5)
    api.wait("onRtnOrder", 5)

    print("positions:")
    api.reqQryPosition({}, 6)
    api.wait("onRspQryPosition", 6)
    print("capital:")
    api.reqQryCapital({}, 7)
    api.wait("onRspQryCapital", 7)
    api.exit()


if __name__ == "__main__":
    main()
